/*
 * Fades a shade in, holds it, then closes the popup without input. Show starts FadeInAndClose,
 * which ends by asking the screen controller to close the popup. Hide puts FadeOutAndHide in front
 * of the base Hide, and hiding_ stays set from that first Hide until the next Show.
 */
#include "game/screens/NoNetworkPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(NoNetworkPopupNew);

void NoNetworkPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("tweenAlpha", tweenAlpha);
    v("background", background);
    v("duartion", duartion);
}

void NoNetworkPopupNew::Init() {
    UIBaseScreenNew::Init();
    if (!tweenAlpha) {
        tweenAlpha = gameObject().getComponentInChildren<engine::TweenAlpha>(true);
    }
    if (tweenAlpha) {
        if (auto* widget = tweenAlpha->gameObject().getComponent<engine::UIWidget>()) {
            // Starts at the tween's first value, so the widget does not flash at another alpha
            // before the tween runs.
            widget->setAlpha(tweenAlpha->from);
        }
    }
}

float NoNetworkPopupNew::FadeSeconds() const {
    return tweenAlpha ? std::max(tweenAlpha->duration, 0.0f) : 0.0f;
}

void NoNetworkPopupNew::ShadeAlpha(float alpha) {
    if (background) {
        background->setAlpha(alpha);
    }
}

void NoNetworkPopupNew::Show() {
    hiding_ = false;
    UIBaseScreenNew::Show();
    if (tweenAlpha) {
        tweenAlpha->setEnabled(true);
        tweenAlpha->playForward();
    }
    startRoutine(FadeInAndClose());
}

engine::Routine NoNetworkPopupNew::FadeInAndClose() {
    const double start = engine::Time::realtimeSinceStartup();
    const float fade = FadeSeconds();
    auto elapsed = [start] { return static_cast<float>(engine::Time::realtimeSinceStartup() - start); };
    while (elapsed() < fade) {
        // The shade goes from 0.1 to 0.8; halfway through the fade it is 0.45. A fade of zero
        // skips the loop, so nothing is divided by zero.
        ShadeAlpha(kShadeLow + (0.7f) * std::clamp(elapsed() / fade, 0.0f, 1.0f));
        co_await engine::nextFrame();
    }
    ShadeAlpha(kShadeHigh);
    // duartion counts from the start of the fade, not its end: with a 0.5 second fade and 1.5
    // here, the full shade holds for 1 second.
    while (elapsed() < duartion) {
        co_await engine::nextFrame();
    }
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ClosePopup();
    }
}

void NoNetworkPopupNew::Hide() {
    // A second Hide during the fade, or one on an inactive object, hides at once.
    if (hiding_ || !gameObject().activeInHierarchy()) {
        UIBaseScreenNew::Hide();
        return;
    }
    hiding_ = true;
    // On an early Hide this ends the fade-in, which would otherwise go on setting the shade.
    stopAllRoutines();
    startRoutine(FadeOutAndHide());
}

engine::Routine NoNetworkPopupNew::FadeOutAndHide() {
    const double start = engine::Time::realtimeSinceStartup();
    const float fade = FadeSeconds();
    float t = 0;
    while (t < fade) {
        ShadeAlpha(kShadeHigh + (kShadeLow - kShadeHigh) * std::clamp(t / fade, 0.0f, 1.0f));
        co_await engine::nextFrame();
        t = static_cast<float>(engine::Time::realtimeSinceStartup() - start);
    }
    ShadeAlpha(kShadeLow);
    if (tweenAlpha) {
        tweenAlpha->setEnabled(false);
    }
    UIBaseScreenNew::Hide();
}
