/*
 * Lets a developer change a run while it is paused, with handlers that write straight into the
 * run's singletons. Init wires the controls once; Show pauses the game, reads the time of day and
 * fills the controls through showValues, and Hide resumes the game. Typed text goes through
 * nonNegativeNumber, and showValues then puts the value in force back into the field. The day
 * slider works both ways, so fillingControls_ keeps a fill from being taken for user input.
 */
#include "game/screens/GamingTestPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/SceneEffectManager.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunningNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>

ENGINE_REGISTER_COMPONENT(GamingTestPopup);

namespace {
// The largest chest bonus that still fits an int.
constexpr int kMaxChestExponent = 30;

// Stream formatting drops trailing zeros, so 0.5 reads "0.5" where std::to_string would give
// "0.500000".
std::string number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The whole text as a finite number of at least 0, else none.
std::optional<float> nonNegativeNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtof never resets errno to 0, so an older error would otherwise make a good number look
    // out of range.
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it can't use, so "12a" leaves end short of the text's
    // end and is refused. It also accepts "inf" and "nan", which the isfinite test turns away.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Without a game or its attachment collection this returns silently; the warning is logged when a
// game is there to take the attachment but the attachment itself is null.
void addAttachment(ICharacterAttachmentNew* attachment, const char* what) {
    GameNew* game = GameNew::Instance();
    if (!game || !game->attachment) {
        return;
    }
    if (!attachment) {
        engine::Log::warning(engine::Log::format("GamingTestPopup: no ", what, " in this game"));
        return;
    }
    game->attachment->Add(*attachment);
}
} // namespace

void GamingTestPopup::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("flypackButton", flypackButton);
    v("doubleScoreButton", doubleScoreButton);
    v("coinMagnetButton", coinMagnetButton);
    v("superShoesButton", superShoesButton);
    v("closeButton", closeButton);
    v("cityButton", cityButton);
    v("forestButton", forestButton);
    v("snowButton", snowButton);
    v("highScoreButton", highScoreButton);
    v("chestButton", chestButton);
    v("laneLengthInput", laneLengthInput);
    v("swipeDistanceInput", swipeDistanceInput);
    v("daySliderBar", daySliderBar);
    v("dayLabel", dayLabel);
}

// A button the scene leaves unset is skipped. The handler tests its Ref before calling the action,
// and bind doesn't look for an earlier subscription, so it is meant to be called once for each
// button.
void GamingTestPopup::bind(engine::Ref<engine::UIButton>& button, void (GamingTestPopup::*action)()) {
    if (!button) {
        return;
    }
    engine::Ref<GamingTestPopup> me(this);
    button->clicked.subscribe([me, action] {
        if (me) {
            ((*me).*action)();
        }
    });
}

void GamingTestPopup::Init() {
    UIBaseScreenNew::Init();
    bind(flypackButton, &GamingTestPopup::OnFlypack);
    bind(doubleScoreButton, &GamingTestPopup::OnDoubleScore);
    bind(coinMagnetButton, &GamingTestPopup::OnCoinMagnet);
    bind(superShoesButton, &GamingTestPopup::OnSuperShoes);
    bind(closeButton, &GamingTestPopup::OnClose);
    bind(cityButton, &GamingTestPopup::OnCity);
    bind(forestButton, &GamingTestPopup::OnForest);
    bind(snowButton, &GamingTestPopup::OnSnow);
    bind(highScoreButton, &GamingTestPopup::OnHighScore);
    bind(chestButton, &GamingTestPopup::OnChest);
    engine::Ref<GamingTestPopup> me(this);
    if (laneLengthInput) {
        laneLengthInput->onSubmit.subscribe([me](const std::string& text) {
            if (me) {
                me->SetLaneLength(text);
            }
        });
    }
    if (swipeDistanceInput) {
        swipeDistanceInput->onSubmit.subscribe([me](const std::string& text) {
            if (me) {
                me->SetSwipeDistance(text);
            }
        });
    }
    if (daySliderBar) {
        daySliderBar->onChange.subscribe([me](float value) {
            if (me) {
                me->SetDay(value);
            }
        });
    }
}

// The slider runs against the time of day: time 1 gives 1, time 2 gives 0.5 and time 3 gives 0,
// the inverse of the formula in SetDay. It is read again at each showing, before showValues puts
// it on the slider and the label.
void GamingTestPopup::Show() {
    UIBaseScreenNew::Show();
    if (GameNew* game = GameNew::Instance()) {
        game->TriggerPause(true);
    }
    // Times of day outside 1..3 show at the slider's ends.
    daySlider =
        std::clamp((SceneEffectManager::Instance().globalValue("TimeOfDay") - 1) * -0.5f + 1, 0.0f, 1.0f);
    showValues();
}

void GamingTestPopup::Hide() {
    // Resumed before the base runs the controller's continuation, which may open the next popup.
    if (GameNew* game = GameNew::Instance()) {
        game->TriggerPause(false);
    }
    UIBaseScreenNew::Hide();
}

// Reads the lane length and swipe distance from their owners, so the fields show what is in force
// rather than what was typed. A "-" stands for a value whose owner doesn't exist.
void GamingTestPopup::showValues() {
    if (laneLengthInput) {
        RunningNew* running = RunningNew::Instance();
        laneLengthInput->setValue(running ? number(running->characterChangeTrackLength) : "-");
    }
    if (swipeDistanceInput) {
        GameNew* game = GameNew::Instance();
        swipeDistanceInput->setValue(game ? number(game->GetMinAnalyzeDistance()) : "-");
    }
    if (daySliderBar) {
        // Setting the slider can raise onChange, which leads to SetDay. Without the flag, a time
        // of day of 4, shown as slider 0, would be written back as 3 just by opening the popup.
        fillingControls_ = true;
        daySliderBar->setValue(daySlider);
        fillingControls_ = false;
    }
    if (dayLabel) {
        dayLabel->setText(number(daySlider));
    }
}

void GamingTestPopup::OnFlypack() {
    if (GameNew* game = GameNew::Instance()) {
        game->StartFlypack();
    }
}

void GamingTestPopup::OnDoubleScore() {
    // The double-score and magnet power-ups are not attachments the collection can take yet.
    addAttachment(nullptr, "double score");
}

void GamingTestPopup::OnCoinMagnet() {
    addAttachment(nullptr, "coin magnet");
}

void GamingTestPopup::OnSuperShoes() {
    GameNew* game = GameNew::Instance();
    // A missing game or collection gives null here too, but addAttachment then returns before it
    // can log a warning.
    addAttachment(game && game->attachment ? game->attachment->superShoesAttachment : nullptr, "super shoes");
}

void GamingTestPopup::OnClose() {
    if (auto* controller = UIScreenControllerNew::Instance()) {
        controller->ClosePopup();
    }
}

// The order is stored before the transition is requested, and it stays stored when there is no
// game to start one.
void GamingTestPopup::ChangeCity(int trackOrder) {
    TrackControllerNew::Instance().nextTrackOrder = trackOrder;
    if (GameNew* game = GameNew::Instance()) {
        game->PickupTransition();
    }
}

void GamingTestPopup::OnHighScore() {
    GameStatsNew::Instance().score(PlayerInfoNew::Instance().highestScore());
}

void GamingTestPopup::OnChest() {
    auto& track = TrackControllerNew::Instance();
    if (track.nextChestIndex < std::numeric_limits<int>::max()) {
        ++track.nextChestIndex;
    }
    // The bonus doubles with each chest: an index of 0 becomes 1 and adds 1, and an index of 3
    // becomes 4 and adds 8. The clamp keeps the shift from going negative and stops the bonus at 2
    // to the power of 30.
    int exponent = std::clamp(track.nextChestIndex - 1, 0, kMaxChestExponent);
    auto& stats = GameStatsNew::Instance();
    // Summed in 64 bits, since pickups plus bonus can pass the int range; the result is then
    // capped at the largest int.
    std::int64_t total = static_cast<std::int64_t>(stats.chestPickups()) + (std::int64_t{1} << exponent);
    stats.chestPickups(static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max())));
}

void GamingTestPopup::SetLaneLength(const std::string& text) {
    RunningNew* running = RunningNew::Instance();
    if (auto value = nonNegativeNumber(text); value && running) {
        running->characterChangeTrackLength = *value;
    }
    // Runs for refused text as well, so "abc" in the field is replaced by the length still in use.
    showValues();
}

void GamingTestPopup::SetSwipeDistance(const std::string& text) {
    GameNew* game = GameNew::Instance();
    if (auto value = nonNegativeNumber(text); value && game) {
        game->SetMinAnalyzeDistance(*value);
    }
    showValues();
}

void GamingTestPopup::SetDay(float slider) {
    if (fillingControls_) {
        return;
    }
    // std::clamp would let a NaN through, because every comparison with it is false, so a NaN
    // keeps the previous position.
    daySlider = std::clamp(std::isnan(slider) ? daySlider : slider, 0.0f, 1.0f);
    // A slider at 0.25 gives 2.5.
    SceneEffectManager::Instance().SetTimeOfDay(3 - 2 * daySlider);
    if (dayLabel) {
        dayLabel->setText(number(daySlider));
    }
}
