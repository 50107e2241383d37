/*
 * Runs the life of a screen: Init adds its elements and records its touch rectangles, Show
 * activates it and starts its entrance, and TryHide starts its exit, which ends in Hide. Entrance
 * and exit play through the animator controller or a tween, whose callbacks lead to AfterShow,
 * PrepareHide and Hide; with neither, TryHide hides the screen at once. Show, TryHide and the
 * focus calls switch touch through Collider, which relies on the lists recorded in Init. Hide
 * reports to UIScreenTool before it runs Closed, so the continuation finds the screen already
 * hidden.
 */
#include "game/ui_framework/UIBaseScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonColor.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITweener.h"
#include "game/ui_framework/CoinKeyTopBox.h"
#include "game/ui_framework/UIAnimatorControllerNew.h"
#include "game/ui_framework/UIFooterHandler.h"
#include "game/ui_framework/UIScreenTool.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(UIBaseScreenNew);

using UIScreenExtend::UIScreenTool;

namespace {
constexpr const char* kCoinKeyTopBoxTemplate = "Prefabs/DynamicLoad/CoinKeyTopBox";
constexpr float kTallestRegularAspect = 1.7777778f;
} // namespace

void UIBaseScreenBase::fields(engine::FieldVisitor& v) {
    v("dynamicallyLoadedElements", dynamicallyLoadedElements);
    v("FooterPrefab", FooterPrefab);
    v("selectedFooterButton", selectedFooterButton);
    v("animatorCtrl", animatorCtrl);
    v("tween", tween);
    v("mainButton", mainButton);
    v("backButton", backButton);
}

bool UIBaseScreenNew::OnMainKey() {
    return PressButton(mainButton.get());
}

bool UIBaseScreenNew::OnBackKey() {
    return PressButton(backButton.get());
}

bool UIBaseScreenNew::PressButton(engine::GameObject* button) {
    if (!button || !button->activeInHierarchy()) {
        return false;
    }
    auto* click = button->getComponent<engine::UIButton>();
    auto* hit = button->getComponent<engine::UIHitRect>();
    // The UIButton is required, the touch rectangle optional. A rectangle switched off by Collider
    // also blocks the key, so a screen that is leaving or has lost focus ignores both kinds of
    // input.
    if (!click || !click->enabled() || (hit && !hit->enabled())) {
        return false;
    }
    // As a touch's click: every handler on the button hears it, not only the button.
    engine::UISystem::notify(button, [](engine::UIEventHandler& h) { h.onClick(); });
    return true;
}

void UIBaseScreenNew::Init() {
    auto& engine = engine::Engine::current();
    for (const auto& element : dynamicallyLoadedElements) {
        if (auto t = element.get()) {
            engine.instantiate(*t, &gameObject());
        }
    }
    // Has to follow the loop, so that the rectangles of the elements just created can be recorded
    // too.
    recordColliders();
}

void UIBaseScreenNew::recordColliders() {
    colliders.clear();
    collidersActivate.clear();
    uiButtonColors.clear();
    for (engine::UIHitRect* hit : gameObject().getComponentsInChildren<engine::UIHitRect>(false)) {
        colliders.emplace_back(hit);
        collidersActivate.push_back(hit->enabled());
        // An entry is added even when the object has no UIButtonColor: the three lists share one
        // index, and Collider reads them side by side.
        uiButtonColors.emplace_back(hit->gameObject().getComponent<engine::UIButtonColor>());
    }
    _hasSetCollidersFalse = false;
}

namespace {
std::vector<std::string>& shownSlot() {
    static std::vector<std::string> shown;
    return shown;
}
} // namespace

const std::vector<std::string>& UIBaseScreenNew::ShownThisProcess() {
    return shownSlot();
}

void UIBaseScreenNew::ResetShownThisProcess() {
    shownSlot().clear();
}

void UIBaseScreenNew::Show() {
    const std::string& name = screenName.empty() ? gameObject().name() : screenName;
    if (std::find(shownSlot().begin(), shownSlot().end(), name) == shownSlot().end()) {
        shownSlot().push_back(name);
    }
    // Undoes the Collider(false) of the last TryHide; without it a screen shown again would not
    // react to touch.
    Collider(true);
    gameObject().setActive(true);
    isActive = true;
    if (animatorCtrl) {
        enterByAnimator();
    }
    if (tween) {
        enterByTween();
    }
    // The footer is made at the first showing and kept, so later showings do not add another.
    if (!_footerInited) {
        InitFooter();
        _footerInited = true;
    }
    UIScreenTool::Instance().TriggerShow(ScreenType);
}

void UIBaseScreenNew::enterByAnimator() {
    // Bound through Refs so that a screen gone before its animation ends is left alone.
    engine::Ref<UIBaseScreenNew> me(this);
    // The three callbacks serve the whole showing: the first ends the entrance, the other two
    // belong to the exit that TryHide requests later.
    animatorCtrl->OnEnter(
        [me] {
            if (me) {
                me->AfterShow();
            }
        },
        [me] {
            if (me) {
                me->PrepareHide();
            }
        },
        [me] {
            if (me) {
                me->Hide();
            }
        });
}

void UIBaseScreenNew::enterByTween() {
    engine::Ref<UIBaseScreenNew> me(this);
    tween->addOnFinished(
        [me] {
            if (me) {
                me->AfterShow();
            }
        },
        true);
    tween->playForward();
}

void UIBaseScreenNew::TryHide() {
    // Touch goes off before the exit starts, so that no button can be pressed while the screen
    // animates away.
    Collider(false);
    // The tween plays the exit only when there is no animator controller; with both set, the
    // controller decides.
    if (!animatorCtrl && tween) {
        PrepareHide();
        engine::Ref<UIBaseScreenNew> me(this);
        tween->addOnFinished(
            [me] {
                if (me) {
                    me->Hide();
                }
            },
            true);
        tween->playReverse();
        return;
    }
    // Once OnExit accepts, PrepareHide and Hide come from the exit callbacks; calling them here
    // would cut the animation short. If it returns false, the screen hides at once below.
    if (animatorCtrl && animatorCtrl->OnExit()) {
        return;
    }
    PrepareHide();
    Hide();
}

void UIBaseScreenNew::Hide() {
    gameObject().setActive(false);
    isActive = false;
    UIScreenTool::Instance().TriggerHide(ScreenType);
    if (Closed) {
        // Moved out before the call: the continuation may show this very screen again.
        auto continuation = std::move(Closed);
        Closed = nullptr;
        continuation();
        // What the continuation set on this screen is dropped, as callers expect.
        Closed = nullptr;
    }
}

void UIBaseScreenNew::GainFocus() {
    Collider(true);
    UIScreenTool::Instance().TriggerGainFocus(ScreenType);
}

void UIBaseScreenNew::LooseFocus() {
    Collider(false);
    UIScreenTool::Instance().TriggerLooseFocus(ScreenType);
}

void UIBaseScreenNew::InitFooter() {
    if (FooterPrefab.empty()) {
        return;
    }
    auto t = FooterPrefab.get();
    if (!t) {
        return;
    }
    engine::GameObject* footer = engine::Engine::current().instantiate(*t, &gameObject());
    if (!footer) {
        return;
    }
    _footerHandler = footer->getComponentInChildren<UIFooterHandler>(true);
    if (_footerHandler) {
        // Passes the screen's own tab to the new footer as if it had been tapped.
        _footerHandler->OnButtonClick(selectedFooterButton);
    }
}

void UIBaseScreenNew::Collider(bool active) {
    if (colliders.empty()) {
        return;
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        engine::UIHitRect* hit = colliders[i].get();
        if (!hit) {
            continue;
        }
        if (active) {
            // Restores the remembered state instead of switching everything on, so a rectangle
            // that was off before stays off.
            hit->setEnabled(collidersActivate[i]);
            if (collidersActivate[i]) {
                if (auto* button = uiButtonColors[i].get()) {
                    button->setState(engine::UIButtonState::Normal, true);
                }
            }
        } else if (!_hasSetCollidersFalse) {
            collidersActivate[i] = hit->enabled();
            hit->setEnabled(false);
        }
    }
    _hasSetCollidersFalse = !active;
}

CoinKeyTopBox* UIBaseScreenNew::OpenCoinKeybox() {
    // The box is created on first use and reused while it exists. The result is null when the
    // template gives no object or holds no CoinKeyTopBox.
    if (coinKeyTopBox) {
        return coinKeyTopBox.get();
    }
    engine::GameObject* box = engine::Engine::current().instantiate(kCoinKeyTopBoxTemplate, &gameObject());
    if (box) {
        coinKeyTopBox = box->getComponentInChildren<CoinKeyTopBox>(true);
    }
    return coinKeyTopBox.get();
}

bool UIBaseScreenNew::IsOutOfProportion() {
    const int width = engine::Screen::width();
    if (width <= 0) {
        return false;
    }
    // Height over width, so 1080 by 2340 gives 2.17 and true, while 1080 by 1920 equals the limit
    // and gives false.
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(width) > kTallestRegularAspect;
}

void UIBaseScreenNew::TriggerVideoAd(std::function<void()> success, std::function<void()> fail) {
    UIScreenTool::Instance().TriggerAd(AdType::RewardedVideo, std::move(success), std::move(fail));
}

void UIBaseScreenNew::TriggerCustomLife(int index) {
    UIScreenTool::Instance().TriggerCustomLife(ScreenType, index);
}
