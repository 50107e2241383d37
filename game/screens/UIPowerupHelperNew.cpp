/*
 * Shows one power-up handed in through SetPowerupSlot, which is meant to be called again each
 * frame because the bar, the blink and the label pulse are all worked out from the time at that
 * call. The icon and bar belong to the slot, but the multiplier label belongs to the in-run
 * screen, so the slot must give its colour back when it moves to another power-up, is hidden or is
 * disabled.
 */
#include "game/screens/UIPowerupHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/IngameScreenNew.h"
#include "game/screens/UISideAnchorNew.h"
#include "game/track/ActivePropNew.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ENGINE_REGISTER_COMPONENT(UIPowerupHelperNew);

void UIPowerupHelperBase::fields(engine::FieldVisitor& v) {
    v("slider", slider);
    v("sliderBG", sliderBG);
    v("icon", icon);
    v("iconBG", iconBG);
    v("container", container);
    v("anchor", anchor);
}

void UIPowerupHelperNew::awake() {
    originalColor = IngameScreenNew::MULTIPLIER_LABEL_ORIGINAL_COLOR;
}

void UIPowerupHelperNew::onEnable() {
    measureSlider();
}

void UIPowerupHelperNew::onDisable() {
    ReturnToNormal();
}

void UIPowerupHelperNew::measureSlider() {
    if (slider && slider->foregroundWidget) {
        sliderSteps = static_cast<float>(slider->foregroundWidget->width());
    }
}

// Looks among the parents first, then through the whole scene, and keeps the result. Null is not
// kept as an answer, so a later call searches again.
IngameScreenNew* UIPowerupHelperNew::ingameScreen() {
    if (!_ingameScreen) {
        IngameScreenNew* found = gameObject().getComponentInParent<IngameScreenNew>();
        if (!found && engine::Engine::hasCurrent()) {
            found = engine::Engine::current().findObjectOfType<IngameScreenNew>();
        }
        _ingameScreen = found;
    }
    return _ingameScreen.get();
}

bool UIPowerupHelperNew::ShowsDoubleMultiplier() const {
    return _powerup && _powerup->PropType == PropTypeNew::doubleMultiplier;
}

void UIPowerupHelperNew::SetPowerupSlot(const std::shared_ptr<ActivePropNew>& powerup) {
    // A slot that moves on from the double multiplier gives the label back its colour.
    if (ShowsDoubleMultiplier() && (!powerup || powerup->PropType != PropTypeNew::doubleMultiplier)) {
        ReturnToNormal();
    }
    _powerup = powerup;
    if (!powerup) {
        return;
    }
    const UpgradeNew* row = UpgradesNew::Find(powerup->PropType);
    if (icon && row && icon->spriteName() != row->iconName) {
        icon->setSpriteName(row->iconName);
    }
    // A zero `sliderSteps` means the bar has not been measured. That call only measures, and the
    // value is first set on the next one; without a foreground widget the bar's value is left
    // alone.
    if (sliderSteps == 0) {
        measureSlider();
    } else if (slider) {
        const float duration = PlayerInfoNew::Instance().GetPowerupDuration(powerup->PropType);
        // With 3 seconds left of 10 the bar stands at 0.3; a zero duration gives an empty bar
        // instead of a division by zero.
        slider->setValue(duration > 0 ? powerup->LeftTime() / duration : 0);
    }
    if (powerup->PropType == PropTypeNew::doubleMultiplier) {
        FadingToWhiteToGreenToDarkGreen(inverse);
    }
    showRunningOut(powerup->LeftTime());
}

// A negative time left marks the running-out phase: the bar goes away and the icon pulses between
// white and half grey twice a second. At 0 the cosine is 1, so the pulse starts from white without
// a jump; at -0.25 it is -1 and the grey is 0.5; at -0.5 it is white again.
void UIPowerupHelperNew::showRunningOut(float leftTime) {
    const bool runningOut = leftTime < 0;
    if (slider && slider->gameObject().activeSelf() == runningOut) {
        slider->gameObject().setActive(!runningOut);
    }
    engine::Color colour = engine::Color::white();
    if (runningOut) {
        const float wave =
            std::clamp(0.5f + 0.5f * std::cos(4 * std::numbers::pi_v<float> * leftTime), 0.0f, 1.0f);
        const float g = 0.5f + 0.5f * wave;
        colour = {g, g, g, 1};
    }
    for (auto* sprite : {icon.get(), iconBG.get()}) {
        if (sprite && !(sprite->color() == colour)) {
            sprite->setColor(colour);
        }
    }
}

void UIPowerupHelperNew::blend(FadeTarget target, float factor) {
    IngameScreenNew* screen = ingameScreen();
    engine::UILabel* label = screen ? screen->multiplierLabel.get() : nullptr;
    if (!label) {
        return;
    }
    // A new target starts from the colour the label has now, which keeps phases joined. This
    // relies on `oldFadeTarget` being updated only after the blend.
    if (oldFadeTarget != target) {
        storedColor = label->color();
    }
    label->setColor(engine::Color::lerp(storedColor, colorTargets[static_cast<std::size_t>(target)],
                                        std::clamp(factor, 0.0f, 1.0f)));
}

// `lerpTime` runs from 0 to 1 towards green and from 1 to 2 towards dark green or white; past 2 it
// restarts and flips `inverse`, giving green, dark green, green, white in turn. It starts at 1, so
// the first call makes the label fully green at once. At 8.2343 per second a phase lasts about
// 0.12 seconds.
void UIPowerupHelperNew::FadingToWhiteToGreenToDarkGreen(bool sendInverse) {
    FadeTarget target = FadeTarget::none;
    if (lerpTime <= 1) {
        target = FadeTarget::green;
        blend(target, lerpTime);
    } else if (lerpTime <= 2) {
        target = sendInverse ? FadeTarget::white : FadeTarget::darkgreen;
        blend(target, lerpTime - 1);
    } else {
        lerpTime = 0;
        inverse = !sendInverse;
    }
    currentFadeTarget = target;
    lerpTime += kFadeSpeed * engine::Time::deltaTime();
    oldFadeTarget = target;
}

void UIPowerupHelperNew::ReturnToNormal() {
    lerpTime = 1;
    inverse = false;
    // Uses only a screen that blend has already looked up, so a slot that never pulsed the label
    // does not recolour it. While the score booster is active, its colour takes the place of the
    // original one.
    IngameScreenNew* screen = _ingameScreen ? _ingameScreen.get() : nullptr;
    engine::UILabel* label = screen ? screen->multiplierLabel.get() : nullptr;
    if (!label) {
        return;
    }
    if (GameStatsNew::Instance().scoreBooster5Activated()) {
        label->setColor(IngameScreenNew::SCOREBOOSTER_ACTIVE_COLOR);
    } else if (!(label->color() == originalColor)) {
        label->setColor(originalColor);
    }
}

void UIPowerupHelperNew::HidePowerupSlot() {
    if (ShowsDoubleMultiplier()) {
        ReturnToNormal();
    }
    _powerup.reset();
}

void UIPowerupHelperNew::setContainerPosition(float x, float y, float z) {
    if (container && container->transform().localPosition() != glm::vec3(x, y, z)) {
        container->transform().setLocalPosition({x, y, z});
    }
}

int UIPowerupHelperNew::getHalfIconBGWidth() const {
    return iconBG ? iconBG->width() / 2 : 0;
}

// A background 120 wide with an icon plate 40 wide gives 140. The handler uses this sum to place
// slots of the right column.
int UIPowerupHelperNew::getSliderWidth() const {
    return (sliderBG ? sliderBG->width() : 0) + getHalfIconBGWidth();
}

int UIPowerupHelperNew::getSliderHeight() const {
    return iconBG ? iconBG->height() : 0;
}
