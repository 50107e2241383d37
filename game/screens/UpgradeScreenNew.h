#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "game/core/PropTypeNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <vector>

namespace engine {
class GameObject;
class UILabel;
class UIScrollView;
} // namespace engine
class UpgradeHelperNew;

// "UpgradesUI_shop": one row per tiered power-up with its tier bar and buy button, and
// the consumables beneath. After every purchase the rows refresh.
class UpgradeScreenNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(UpgradeScreenNew)

    static constexpr const char* kName = "UpgradesUI_shop";

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void onEnable() override;
    void onDisable() override;

    void FillTable();
    void RefreshUpgrade();
    UpgradeHelperNew* CreatePropItem(PropTypeNew kind, int index);
    void OnUpgradePurchase();

    engine::Ref<engine::UILabel> titleLabel;
    engine::Ref<engine::GameObject> table;
    engine::Ref<engine::UIScrollView> scrollView;
    engine::Ref<engine::GameObject> closeButton;
    engine::TemplateRef rowTemplate{"Prefabs/DynamicLoad/UpgradeItem"};
    // The distance between rows of the table.
    float rowHeight = 170;
    std::vector<engine::Ref<UpgradeHelperNew>> items;
    PropTypeNew freeType = PropTypeNew::_notset;

private:
    bool inited_ = false;
    bool filled_ = false;
    engine::EventHandle purchaseHandle_ = 0;
    bool subscribed_ = false;
};
