#pragma once

#include "engine/core/TemplateRef.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "game/progression/UIChestButtonNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <glm/glm.hpp>
#include <vector>

class CoinButtonHelperNew;

// The shop fields; UIShopScreenNew holds what it does.
class UIShopScreenBase : public UIBaseScreenNew {
public:
    void fields(engine::FieldVisitor& v) override;

    float origin = 0;
    engine::Ref<engine::UIScrollView> scrollView;
    glm::vec3 to{0}, current{0};
    std::vector<float> absolutes;
    engine::Ref<engine::UITable> table;
    bool autoMove = false;
    float strength = 10;
    engine::Ref<engine::GameObject> chestParent;
    std::vector<engine::Ref<UIChestButtonNew>> uiChestButtons;
    engine::Ref<engine::GameObject> uiFreeChest;
    engine::Ref<engine::UIGrid> keyParent, coinParent;
    engine::TemplateRef coinButtonPrefab;
    // The tab buttons and the list sections they scroll to: chests, coins, gems.
    std::vector<engine::Ref<engine::UIButton>> tabButtons;
    std::vector<engine::Ref<engine::GameObject>> tabSections;
    engine::Ref<engine::UIButton> closeButton;
    // Where the tutorial finger points at the free chest, in design units.
    glm::vec3 shopScreenFreeFingerOffset{0, -60, 0};
    float shopScreenFreeFingerRotZ = 0;
    std::vector<CoinButtonHelperNew*> coinButtonHelpers;
};

// "CoinsUI_shop": one scrolling list of the chests, the coin packs, the gem packs and the
// bundles. The shop state's tab (coins 1, gems 2) decides where the list opens, so the
// shortage popup lands the player on the packs of the missing currency.
class UIShopScreenNew : public UIShopScreenBase {
    ENGINE_COMPONENT(UIShopScreenNew)
public:
    static constexpr const char* kName = "CoinsUI_shop";
    static constexpr float kTopY = 534;
    enum Tab { kChestTab = 0, kCoinTab = 1, kKeyTab = 2, kTutorialTab = 3 };

    void Init() override;
    void Show() override;
    void AfterShow() override;
    void Hide() override;
    void update() override;

    void ResetScrollViewImmediately();
    void ResetScrollViewSmooth();
    // Puts the tab's section at the top of the list (the chests for any other tab).
    void ScrollToTab(int tab);
    void OnButtonClick();

private:
    void AfterWhile();
    // Cuts a chest model off at the list's edges, so it scrolls out with its cell.
    void ClipChestToList(engine::GameObject* model) const;
    void glideStep(float dt);
};
