/*
 * Counts unpaused updates while the popup is up and asks the screen controller to close it when
 * the count reaches the limit. Show resets the count and the closing mark, so the same popup can
 * be used again.
 */
#include "game/screens/VideoLoadingPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(VideoLoadingPopupNew);

void VideoLoadingPopupBase::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("frame", frame);
    v("adType", adType);
    v("max", max);
    v("rewardId", rewardId);
    v("delay", delay);
    v("max_delay", max_delay);
    v("min_delay", min_delay);
}

void VideoLoadingPopupNew::Show() {
    UIBaseScreenNew::Show();
    frame = 0;
    closing_ = false;
    delay = engine::Random::range(min_delay, max_delay);
}

void VideoLoadingPopupNew::update() {
    // Tested before the pause, so a full count closes the popup even in a paused run.
    if (frame >= max) {
        if (closing_) {
            return;
        }
        closing_ = true;
        if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
            controller->ClosePopup();
        }
        return;
    }
    const GameNew* game = GameNew::Instance();
    // With no run at all, frames count too.
    if (!game || !game->Paused) {
        ++frame;
    }
}
