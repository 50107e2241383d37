/*
 * Runs the shop as one scrolling list: setup fills it, each showing refreshes the chests and picks
 * the opening position, and a frame step can glide the list. Init subscribes the tab and close
 * buttons, then fills the coin and key grids and lays out the table. Show puts the list at its top
 * and jumps to the tab held in ShopManagerNew's barIndex, which Hide sets back to 0 so that a tab
 * request lasts for one showing. On the tutorial's free chest step the same calls also end the
 * chest cooldown and place the finger, and a chest click takes it away.
 */
#include "game/screens/UIShopScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIEasing.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/InitAssetsNew.h"
#include "game/progression/BoxPreviewPopupNew.h"
#include "game/progression/InAppProfileNew.h"
#include "game/progression/ShopManagerNew.h"
#include "game/screens/CoinButtonHelperNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <cmath>
#include <limits>

ENGINE_REGISTER_COMPONENT(UIShopScreenNew);

namespace {
constexpr int kTutorialFreeChestStep = 2;

bool isKind(const InAppProfileNew& product, InAppDataNew::DataType type) {
    return product.type == type;
}
} // namespace

void UIShopScreenBase::fields(engine::FieldVisitor& v) {
    // The base fields are visited first. The glide state, origin and absolutes are left out
    // because the code fills them at run time.
    UIBaseScreenBase::fields(v);
    v("scrollView", scrollView);
    v("table", table);
    v("strength", strength);
    v("chestParent", chestParent);
    v("uiChestButtons", uiChestButtons);
    v("uiFreeChest", uiFreeChest);
    v("keyParent", keyParent);
    v("coinParent", coinParent);
    v("coinButtonPrefab", coinButtonPrefab);
    v("tabButtons", tabButtons);
    v("tabSections", tabSections);
    v("closeButton", closeButton);
    v("shopScreenFreeFingerOffset", shopScreenFreeFingerOffset);
    v("shopScreenFreeFingerRotZ", shopScreenFreeFingerRotZ);
}

void UIShopScreenNew::Init() {
    UIBaseScreenNew::Init();
    OpenCoinKeybox();
    // The click handlers may outlive the screen, so they hold a Ref and test it instead of
    // capturing this.
    engine::Ref<UIShopScreenNew> me(this);
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        if (tabButtons[i]) {
            tabButtons[i]->clicked.subscribe([me, i] {
                if (me) {
                    me->ScrollToTab(static_cast<int>(i));
                }
            });
        }
    }
    if (closeButton) {
        closeButton->clicked.subscribe([] {
            if (auto* ui = UIScreenControllerNew::Instance()) {
                ui->BackToPrevious();
            }
        });
    }
    AfterWhile();
}

void UIShopScreenNew::ClipChestToList(engine::GameObject* model) const {
    auto* theme = model ? InitAssetsNew::Instance() : nullptr;
    const engine::UIPanel* panel = scrollView ? scrollView->panel() : nullptr;
    const engine::UIRoot* root = engine::UIRoot::first();
    // The clip needs the model, the theme that applies it, the panel's region and the root's
    // height. With one of them lacking, the model stays as it is.
    if (!theme || !panel || !root) {
        return;
    }
    std::vector<engine::Renderer*> renderers;
    for (auto* r : model->getComponentsInChildren<engine::MeshRenderer>(true)) {
        renderers.push_back(r);
    }
    theme->SetChestBox(renderers, panel->finalClipRegion(), static_cast<float>(root->activeHeight()));
}

// Meant to run once, from Init: a second run would subscribe the handlers again and append to
// coinButtonHelpers again.
void UIShopScreenNew::AfterWhile() {
    if (scrollView) {
        scrollView->setDragAmount(0, 0, false);
    }
    engine::Ref<UIShopScreenNew> me(this);
    for (auto& chest : uiChestButtons) {
        if (!chest) {
            continue;
        }
        ClipChestToList(chest->SetChestModel());
        chest->RegisterOnClickEvent([me] {
            if (me) {
                me->OnButtonClick();
            }
        });
    }
    // Both grids use the same prefab and differ only in the product type let through. Coins are
    // filled before keys, so coinButtonHelpers lists the coin buttons first.
    auto fill = [&](engine::Ref<engine::UIGrid>& grid, InAppDataNew::DataType type) {
        if (!grid) {
            return;
        }
        auto made =
            CoinButtonHelperNew::FillTable(grid->gameObject(), coinButtonPrefab, scrollView.get(),
                                           [type](const InAppProfileNew& p) { return isKind(p, type); });
        coinButtonHelpers.insert(coinButtonHelpers.end(), made.begin(), made.end());
        grid->reposition();
    };
    fill(coinParent, InAppDataNew::DataType::CoinNew);
    fill(keyParent, InAppDataNew::DataType::Key);
    if (PlayerInfoNew::Instance().tutorialStep() <= 1) {
        ShopManagerNew::Instance().SetNewTime();
    }
    if (scrollView) {
        if (auto* panel = scrollView->gameObject().getComponent<engine::UIPanel>()) {
            origin = panel->clipOffset().y;
        }
    }
    if (table) {
        // Subscribed before the reposition below, so that the first layout can be recorded as
        // well. Each layout puts the table back at local zero and rebuilds absolutes from the
        // children's y, in child order.
        engine::Ref<engine::UITable> list = table;
        table->onReposition.subscribe([list, me] {
            if (list) {
                list->transform().setLocalPosition(glm::vec3(0));
            }
            if (me) {
                me->absolutes.clear();
                for (auto& child : list->gameObject().children()) {
                    me->absolutes.push_back(child->transform().localPosition().y);
                }
            }
        });
        table->reposition();
    }
}

void UIShopScreenNew::Show() {
    auto& profile = PlayerInfoNew::Instance();
    auto* ui = UIScreenControllerNew::Instance();
    if (profile.tutorialStep() == kTutorialFreeChestStep) {
        // The cooldown is ended before the chests are refreshed below, so that they read the new
        // state.
        ShopManagerNew::Instance().ForceCoolingDownOver();
        if (ui) {
            ui->ReadyTutorial();
        }
    }
    UIBaseScreenNew::Show();
    for (auto& chest : uiChestButtons) {
        if (chest) {
            chest->Refresh();
        }
    }
    // ScrollToTab returns without moving the list for tab 0 or a missing section, so without this
    // reset the last scroll position would stay.
    ResetScrollViewImmediately();
    ScrollToTab(ShopManagerNew::Instance().barIndex);
}

void UIShopScreenNew::AfterShow() {
    if (PlayerInfoNew::Instance().tutorialStep() != kTutorialFreeChestStep) {
        return;
    }
    ShopManagerNew::Instance().barIndex = kTutorialTab;
    // Undoes a tab jump made by Show, so that the list stands at its top when the finger is
    // placed.
    ResetScrollViewImmediately();
    auto* ui = UIScreenControllerNew::Instance();
    if (!ui || !uiFreeChest) {
        return;
    }
    // The finger offset is in design units, and the root's full height is taken as two world
    // units. At a height of 1200 an offset of -60 becomes -60 * 2 / 1200 = -0.1. Without a root of
    // positive height it is passed on unscaled.
    float scale = 1;
    if (auto* root = engine::Engine::current().findObjectOfType<engine::UIRoot>();
        root && root->activeHeight() > 0) {
        scale = 2.0f / static_cast<float>(root->activeHeight());
    }
    ui->ShowTutorial(uiFreeChest.get(), shopScreenFreeFingerOffset * scale, shopScreenFreeFingerRotZ);
}

void UIShopScreenNew::Hide() {
    ShopManagerNew::Instance().barIndex = 0;
    // Drops a glide in progress, which could otherwise resume and move the list after the next
    // Show.
    autoMove = false;
    UIBaseScreenNew::Hide();
}

void UIShopScreenNew::ResetScrollViewImmediately() {
    if (scrollView) {
        // moveRelative takes a distance, so the gap to kTopY is passed: from y 500 it is 534 - 500
        // = 34, and at the top it is 0.
        scrollView->moveRelative({0, kTopY - scrollView->transform().localPosition().y, 0});
    }
}

void UIShopScreenNew::ResetScrollViewSmooth() {
    if (!scrollView) {
        return;
    }
    // Here to is the distance still to go, not a target position. The list itself moves in
    // glideStep, frame by frame.
    to = {0, kTopY - scrollView->transform().localPosition().y, 0};
    current = glm::vec3(0);
    autoMove = true;
}

void UIShopScreenNew::ScrollToTab(int tab) {
    if (!scrollView || tab < kCoinTab || tab >= static_cast<int>(tabSections.size()) || !tabSections[tab]) {
        return;
    }
    // The jump below is relative and counted from the top, so the list must be there first;
    // otherwise repeated taps would add up.
    ResetScrollViewImmediately();
    // How far the section lies below the first one, which the top of the list shows.
    float below = -tabSections[tab]->transform().localPosition().y;
    // With the chest section at y -100 and the chosen one at -900, below is 900 - 100 = 800, and
    // the list moves by 800.
    if (tabSections[kChestTab]) {
        below += tabSections[kChestTab]->transform().localPosition().y;
    }
    scrollView->moveRelative({0, below, 0});
    // A section near the end may not fill the view, so the list is brought back within its bounds.
    scrollView->restrictWithinBounds(true, false, true);
}

void UIShopScreenNew::update() {
    if (autoMove) {
        glideStep(engine::Time::deltaTime());
    }
}

void UIShopScreenNew::glideStep(float dt) {
    if (!scrollView) {
        autoMove = false;
        return;
    }
    // Each frame covers a share of what is left, so the glide slows towards its end. With 100 to
    // go and a factor of 0.2 it moves 20 and leaves 80, then moves 16. current is zero whenever a
    // step starts.
    const glm::vec3 d = current + (to - current) * engine::UIEasing::springFactor(strength, dt);
    scrollView->moveRelative(d);
    to -= d;
    current = glm::vec3(0);
    if (std::fabs(to.y) <= std::numeric_limits<float>::denorm_min()) {
        autoMove = false;
    }
}

void UIShopScreenNew::OnButtonClick() {
    if (PlayerInfoNew::Instance().tutorialStep() == kTutorialFreeChestStep) {
        if (auto* ui = UIScreenControllerNew::Instance()) {
            ui->HideTutorial();
        }
    }
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->PushPopup(BoxPreviewPopupNew::kName);
    }
}
