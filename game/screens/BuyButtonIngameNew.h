#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/PropTypeNew.h"
#include "game/progression/IPurchaseHandlerNew.h"

namespace engine {
class GameObject;
class UIHitRect;
class UILabel;
class UISprite;
} // namespace engine

// The buy button of an upgrade row: the next tier's price, the video look when the tier
// is offered free, "Max" greyed out at the top tier.
class BuyButtonIngameNew : public engine::Component, public IPurchaseHandlerNew {
    ENGINE_COMPONENT(BuyButtonIngameNew)

    static constexpr engine::Color kGrey{0.55f, 0.55f, 0.55f, 1};

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void initBuyButton(PropTypeNew kind);
    void Reload(bool forceBuy);
    void OnClick();
    void FreeRewardClick() {}
    void PurchaseSuccessful() override;
    void PurchaseFailure() override {}
    bool AtTopTier() const;

    PropTypeNew type = PropTypeNew::_notset;
    bool bNotAdFree = true;
    engine::Ref<engine::UISprite> background;
    engine::Ref<engine::GameObject> buyPart;
    engine::Ref<engine::GameObject> freePart;
    engine::Ref<engine::UILabel> priceLabel;
    engine::Ref<engine::UILabel> freeLabel;
    engine::Ref<engine::GameObject> coinIcon;

private:
    void setCollider(bool on);
    float priceX_ = 0;
    engine::Color backgroundColor_ = engine::Color::white();
};
