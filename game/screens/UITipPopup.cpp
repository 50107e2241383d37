/*
 * Shows a fixed message for a short time by chaining routines: Show starts at alpha 0, fades in,
 * waits, fades out and asks the screen controller to close the popup. With the default times this
 * takes about 0.3 + 0.8 + 0.3 = 1.4 seconds.
 */
#include "game/screens/UITipPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(UITipPopup);

void UITipPopup::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("tip", tip);
    v("tipLabel", tipLabel);
    v("ShowTime", ShowTime);
}

void UITipPopup::Init() {
    UIBaseScreenNew::Init();
    if (tipLabel) {
        tipLabel->setText(kText);
    }
}

void UITipPopup::Show() {
    UIBaseScreenNew::Show();
    SetAlpha(0);
    startRoutine(ShowThenClose());
}

void UITipPopup::AutoClose() {
    // The routine begun by Show must stop first, or it would go on changing the alpha and call
    // ClosePopup a second time.
    stopAllRoutines();
    startRoutine(FadeOutAndClose());
}

void UITipPopup::SetAlpha(float alpha) {
    if (tip) {
        tip->setAlpha(alpha);
    }
}

engine::Routine UITipPopup::Fade(float begin, float end) {
    float elapsed = 0;
    while (elapsed < ShowTime) {
        elapsed += engine::Time::deltaTime();
        const float share = ShowTime > 0 ? std::min(elapsed / ShowTime, 1.0f) : 1.0f;
        SetAlpha(begin + (end - begin) * share);
        co_await engine::nextFrame();
    }
    // Sets the exact end value, also when ShowTime is zero and the loop never ran.
    SetAlpha(end);
}

engine::Routine UITipPopup::ShowThenClose() {
    co_await Fade(0, 1);
    co_await engine::seconds(kStaySeconds);
    co_await FadeOutAndClose();
}

engine::Routine UITipPopup::FadeOutAndClose() {
    co_await Fade(1, 0);
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ClosePopup();
    }
}
