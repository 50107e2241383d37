/*
 * Moves a menu between closed and open through one number, the open share, which placeOpen applies
 * to items, bar and arrow. Show starts a tween that drives TweenOut to open or TweenIn to close,
 * and flips the profile's flag straight away. start and onDisable call restore, which jumps to the
 * end state for that flag, so a slide cut short by disabling ends where it was heading. awake must
 * come first, because it records the open positions and the bar's full size.
 */
#include "game/ui_framework/MenuSliderNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/myTweenNew.h"
#include "game/fx/AudioPlayerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(MenuSliderNew);

namespace {
bool resizesHeight(ScrollDirectionNew d) {
    return d == ScrollDirectionNew::Up || d == ScrollDirectionNew::Down;
}
bool resizesWidth(ScrollDirectionNew d) {
    return d == ScrollDirectionNew::Left || d == ScrollDirectionNew::Right;
}
// Whole units toward zero, kept inside int.
int wholeSize(float size) {
    return static_cast<int>(std::clamp(size, -1.0e9f, 1.0e9f));
}
} // namespace

void MenuSliderBase::fields(engine::FieldVisitor& v) {
    v("duration", duration);
    v("direction", direction);
    v("menuBgHideValue", menuBgHideValue);
    v("menuBg", menuBg);
    v("tweens", tweens);
    v("menuArrow", menuArrow);
    v("menuTip", menuTip);
    v("_menuMask", _menuMask);
}

void MenuSliderNew::awake() {
    setMask(false);
    for (auto& item : tweens) {
        if (item.tween) {
            // The authored position is the open one; closed puts every item at its parent's
            // origin.
            item.showLocalPos = item.tween->transform().localPosition();
        }
        item.hideLocalPos = glm::vec3(0);
    }
    if (menuBg) {
        // The bar's full size is read along the axis it slides on. Stationary has none, and setBar
        // then leaves the bar alone.
        menuBgInitialValue = resizesHeight(direction)  ? menuBg->height()
                             : resizesWidth(direction) ? menuBg->width()
                                                       : 0;
    }
}

void MenuSliderNew::restore() {
    if (PlayerInfoNew::Instance().menuSliderShow()) {
        TweenOut(1);
    } else {
        TweenIn(1);
    }
}

void MenuSliderNew::setMask(bool on) {
    if (_menuMask) {
        _menuMask->setEnabled(on);
    }
}

void MenuSliderNew::setBar(float size) {
    if (!menuBg) {
        return;
    }
    if (resizesHeight(direction)) {
        menuBg->setHeight(wholeSize(size));
    } else if (resizesWidth(direction)) {
        menuBg->setWidth(wholeSize(size));
    }
}

void MenuSliderNew::setArrow(float degrees) {
    if (menuArrow) {
        menuArrow->transform().setLocalEulerAngles({0, 0, degrees});
    }
}

void MenuSliderNew::Show() {
    auto& profile = PlayerInfoNew::Instance();
    // Read before the flag is flipped below and copied into the callback, so later steps of the
    // tween keep their direction.
    const bool wasOpen = profile.menuSliderShow();
    // The mask stays on during the slide; TweenOut or TweenIn takes it off once t reaches 1.
    setMask(true);
    engine::Ref<MenuSliderNew> me(this);
    startRoutine(myTweenNew::To(duration, [me, wasOpen](float t) {
        if (me) {
            wasOpen ? me->TweenIn(t) : me->TweenOut(t);
        }
    }));
    if (AudioPlayerNew* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound(kSlideSound, true);
    }
    profile.menuSliderShow(!wasOpen);
}

void MenuSliderNew::placeOpen(float open) {
    for (auto& item : tweens) {
        if (item.tween) {
            item.tween->transform().setLocalPosition(item.hideLocalPos +
                                                     open * (item.showLocalPos - item.hideLocalPos));
        }
    }
    // With a hide value of 2 and a full size of 402, a share of 0.25 gives 2 + 0.25 * 400 = 102.
    setBar(menuBgHideValue + open * (static_cast<float>(menuBgInitialValue) - menuBgHideValue));
    setArrow(open * 180);
}

void MenuSliderNew::TweenOut(float t) {
    placeOpen(std::clamp(t, 0.0f, 1.0f));
    if (t >= 1) {
        setMask(false);
        if (menuTip && menuTip->activeSelf()) {
            menuTip->setActive(false);
        }
    }
}

void MenuSliderNew::TweenIn(float t) {
    // Closing is opening run backwards: t = 0.25 places the menu at a share of 0.75.
    placeOpen(1 - std::clamp(t, 0.0f, 1.0f));
    if (t >= 1) {
        setMask(false);
        // The profile's query is true when every completed achievement is paid: the tip marks the opposite.
        if (menuTip && !menuTip->activeSelf() && !PlayerInfoNew::Instance().GetAllAchievementAward()) {
            menuTip->setActive(true);
        }
    }
}
