#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/PropTypeNew.h"

namespace engine {
class UILabel;
class UISprite;
} // namespace engine
class BuyButtonIngameNew;
class UITierHelperNew;

// One row of the upgrade screen: a tiered power-up's icon, name, description, tier bar
// and buy button.
class UpgradeHelperNew : public engine::Component {
    ENGINE_COMPONENT(UpgradeHelperNew)

    void fields(engine::FieldVisitor& v) override;

    void InitPermanent(PropTypeNew kind);
    void RefreshUpgrade(PropTypeNew freeType);

    PropTypeNew type = PropTypeNew::_notset;
    bool inited = false;
    engine::Ref<engine::UISprite> icon;
    engine::Ref<engine::UILabel> title;
    engine::Ref<engine::UILabel> description;
    engine::Ref<UITierHelperNew> tierHelper;
    engine::Ref<BuyButtonIngameNew> buyButton;
};
