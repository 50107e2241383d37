#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <glm/glm.hpp>

namespace engine {
class Animation;
class GameObject;
class UILabel;
class UIProgressBar;
} // namespace engine
class SaveMeAnimateClockNew;

// "SaveMePopup": the revive offer pushed at death. One of a free revive, a key revive or
// a video revive is offered on a 5.5 s clock that stands while another popup covers it;
// when it runs out, or the player cancels, the run ends.
class SaveMePopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(SaveMePopupNew)

    static constexpr float kClockDuration = 5.5f;
    // The clock runs a tenth past zero before it gives up.
    static constexpr float kClockOverrun = -0.1f;
    // Cancel is refused during the clock's first second, against taps meant for the run.
    static constexpr float kCancelAllowedBelow = 4.5f;

    // The popup, when it was loaded.
    static SaveMePopupNew* Cached();
    // Shows the offer again after a trip to the shop, its buttons and clock as they stood.
    static void ReopenOffer();

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void GainFocus() override;
    void LooseFocus() override;

    void CancelRelife();
    void StopClock();
    void PlayClock();
    float getAnimationDuration() const { return kClockDuration; }
    float getAnimationTimeLeft() const { return timeLeft; }
    // The pause button of the in-run display, beneath the offer.
    static void SetPauseButtonVisibility(bool visible);
    // The player's keys on the offer.
    void RefreshKeyLabel();

    float timeLeft = kClockDuration;
    glm::vec3 useKeyOriginePos{0};
    glm::vec3 watchVideoOriginePos{0};
    engine::Ref<engine::UILabel> titleLabel;
    engine::Ref<engine::GameObject> WatchVideoBtn, UseKeysBtn, FreeBtn;
    engine::Ref<engine::UIProgressBar> timeSlider;
    float clockTimeScale = 1;
    engine::Ref<engine::Animation> clockAnimation;
    engine::Ref<engine::UILabel> keyLabel;
    // The clock face's digit, when the template has one.
    engine::Ref<SaveMeAnimateClockNew> clockFace;

private:
    // False when no way to revive is left: the offer has then been cancelled.
    bool ChooseButtons();
    static void Place(engine::Ref<engine::GameObject>& button, bool shown, const glm::vec3& origin);
    engine::Routine Clock(bool restart);
    void StepClockFace();

    bool reopening_ = false;
};
