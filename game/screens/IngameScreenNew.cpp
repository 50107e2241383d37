/*
 * Drives the display of a run from game events and a per-frame update. Init subscribes to the
 * stats, profile and game events; Show either begins the resume count-down or prepares a new run
 * with the display hidden until OnGameStarted. Each update then steps the multiplier animation,
 * the count-down and the score in turn. The start flag gates the score, _isCountingDown gates the
 * count-down, and bUpdateChallenge gates the challenge target. Score changes pass through
 * SetScoreLabel, which also feeds the rival label and the challenge.
 */
#include "game/screens/IngameScreenNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/core/LanguageKey.h"
#include "game/core/ModelCtr.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/GamingFriendScore.h"
#include "game/screens/IngameChestPickedHelperNew.h"
#include "game/screens/PropTimeList.h"
#include "game/screens/SlideinPowerupHelperNew.h"
#include "game/track/HelmetButtonHelpNew.h"
#include "game/ui_framework/UIButtonBinding.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

ENGINE_REGISTER_COMPONENT(IngameScreenNew);

namespace {

// The number after the "x" of a multiplier label; 0 when there is none.
int labelMultiplier(const std::string& text) {
    // Skips the first character and reads the digits after it: "x12" gives 12. When no number can
    // be read, from_chars leaves the 0 in place.
    int value = 0;
    if (text.size() > 1) {
        std::from_chars(text.data() + 1, text.data() + text.size(), value);
    }
    return value;
}

bool gameIsFocused() {
    const UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    // Without a controller the game counts as unfocused, which holds the count-down still.
    return controller && controller->GameIsFocused();
}

} // namespace

void IngameScreenNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("mainWidget", mainWidget);
    v("scoreLabel", scoreLabel);
    v("multiplierLabel", multiplierLabel);
    v("coinLabel", coinLabel);
    v("chestPickedHelper", chestPickedHelper);
    v("countdownStartingLabel", countdownStartingLabel);
    v("countdownLabel", countdownLabel);
    v("pauseButton", pauseButton);
    v("propTimeList", propTimeList);
    v("slideinPowerups", slideinPowerups);
    v("helmetButton", helmetButton);
    v("gamingFriendScore", gamingFriendScore);
    v("challengeLv", challengeLv);
    v("challengeTarget", challengeTarget);
    v("challengeAnimation", challengeAnimation);
}

void IngameScreenNew::Init() {
    UIBaseScreenNew::Init();
    resetMultiplierLabel();
    auto& stats = GameStatsNew::Instance();
    if (scoreLabel) {
        scoreLabel->setText(std::to_string(stats.score()));
    }
    if (countdownStartingLabel) {
        countdownStartingLabel->setText(Strings::Get(LanguageKey::INGAME_UI_COUNTDOWN_STARTING));
    }
    if (countdownLabel) {
        countdownLabel->setText("");
    }
    if (coinLabel) {
        coinLabel->setText("0");
    }
    ShowCountdownLabels(false);
    // Handles, so that a screen destroyed with its scene leaves no callback behind.
    auto& profile = PlayerInfoNew::Instance();
    subscriptions_.emplace_back(profile.onScoreMultiplierChanged, profile.onScoreMultiplierChanged.subscribe(
                                                                      [this] { resetMultiplierLabel(); }));
    subscriptions_.emplace_back(stats.OnCoinsChanged,
                                stats.OnCoinsChanged.subscribe([this] { OnCoinsChanged(); }));
    subscriptions_.emplace_back(stats.OnChestsChanged,
                                stats.OnChestsChanged.subscribe([this] { OnChestsChanged(); }));
    subscriptions_.emplace_back(
        stats.OnPropActivated,
        stats.OnPropActivated.subscribe([this](std::shared_ptr<ActivePropNew> p) { OnPropActivated(p); }));
    if (GameNew* game = GameNew::Instance()) {
        subscriptions_.emplace_back(game->OnGameStarted,
                                    game->OnGameStarted.subscribe([this] { OnGameStarted(); }));
    }
    // A plain pointer that this screen does not delete; it is tested for null before it is used.
    chalModel = DataModel::ModelCtr::Instance().GetModel<DataModel::ChallengeActivityModel>(
        DataModel::ModelType::ChallengeActivityModel);
    // The controller is looked up at each press, so the callback holds no pointer that could go
    // stale.
    subscriptions_.push_back(UIButtonBinding::OnClick(pauseButton.get(), [] {
        if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
            controller->PushScreen(UIScreenControllerNew::kPauseUI);
        }
    }));
}

void IngameScreenNew::onDestroy() {
    // Dropping the handles ends the subscriptions, whose callbacks capture this screen.
    subscriptions_.clear();
}

void IngameScreenNew::Show() {
    UIBaseScreenNew::Show();
    GameNew* game = GameNew::Instance();
    if (!game) {
        engine::Log::error("You must be running the wrong scene");
        return;
    }
    if (chestPickedHelper) {
        chestPickedHelper->Hide();
    }
    // Back from the pause screen: the same count-down as after a revive.
    if (game->isPaused() && gameIsFocused()) {
        _countdownSeconds = 3;
        _isCountingDown = true;
    }
    // A count-down means a run is being resumed, including one begun by CountDown before the
    // screen is shown. Only a fresh run resets the colour, hides the display and stops the score.
    if (!_isCountingDown) {
        TasksManagerNew::Instance().inRun(true);
        if (multiplierLabel && !(multiplierLabel->color() == MULTIPLIER_LABEL_ORIGINAL_COLOR)) {
            multiplierLabel->setColor(MULTIPLIER_LABEL_ORIGINAL_COLOR);
        }
        if (mainWidget) {
            mainWidget->setAlpha(0);
        }
        start = false;
        // An intro that ended before the screen was pushed has already raised its
        // start: the run is on, so the display is too.
        if (game->IsIntroEnd && game->IsInGame.Value()) {
            OnGameStarted();
        }
    }
    SetPauseButtonVisibility(true);
}

void IngameScreenNew::Hide() {
    resetMultiplierLabel();
    _isCountingDown = false;
    if (countdownLabel) {
        countdownLabel->setText("");
    }
    UIBaseScreenNew::Hide();
}

void IngameScreenNew::onEnable() {
    mTimeStarted = true;
    mTimeDelta = 0;
    // Moving the base time here keeps the time spent disabled out of the next real-time delta.
    mTimeStart = engine::Time::realtimeSinceStartup();
}

void IngameScreenNew::CountDown() {
    _countdownSeconds = 3;
    _isCountingDown = true;
    // Makes the first UpdateRealTimeDelta call return 0 and set a new base time, so time from
    // before the count-down is not taken off it.
    mTimeStarted = false;
    if (GameNew* game = GameNew::Instance()) {
        game->TriggerPause(true);
    }
}

void IngameScreenNew::SetPauseButtonVisibility(bool visible) {
    if (pauseButton) {
        pauseButton->setActive(visible);
    }
}

void IngameScreenNew::OnCoinsChanged() {
    if (coinLabel) {
        coinLabel->setText(std::to_string(GameStatsNew::Instance().coins()));
    }
}

void IngameScreenNew::OnChestsChanged() {
    if (chestPickedHelper) {
        chestPickedHelper->Show();
    }
}

void IngameScreenNew::OnPropActivated(const std::shared_ptr<ActivePropNew>& prop) {
    if (propTimeList) {
        propTimeList->PushPropTimeItem(prop);
    }
}

void IngameScreenNew::OnGameStarted() {
    if (mainWidget) {
        mainWidget->setAlpha(1);
    }
    start = true;
    if (chestPickedHelper) {
        chestPickedHelper->ResetLabel();
    }
    if (propTimeList) {
        propTimeList->ClearAllItem();
    }
    if (slideinPowerups) {
        slideinPowerups->ShowPowerups();
    }
    if (helmetButton) {
        helmetButton->Show();
    }
    if (gamingFriendScore) {
        gamingFriendScore->InitFriendScore();
    }
    engine::GameObject* panel = challengeAnimation ? &challengeAnimation->gameObject() : nullptr;
    // Decided once per run start; UpdateChallengeTarget clears it when the target is reached.
    bUpdateChallenge = chalModel && chalModel->IsBegin();
    if (panel) {
        panel->setActive(bUpdateChallenge);
        if (bUpdateChallenge) {
            // Only the height is kept; x and z return to zero at each start with an active
            // challenge.
            const glm::vec3 p = panel->transform().localPosition();
            panel->transform().setLocalPosition({0, p.y, 0});
        }
    }
    if (bUpdateChallenge && challengeLv) {
        challengeLv->setText(TextFormatNew::LvUpper(chalModel->CurLevel()));
    }
}

void IngameScreenNew::resetMultiplierLabel() {
    if (!multiplierLabel) {
        return;
    }
    auto& profile = PlayerInfoNew::Instance();
    const int target = profile.scoreMultiplier();
    // The stepped climb is only for an active score booster without double score. Otherwise the
    // label takes the final value at once.
    if (!GameStatsNew::Instance().scoreBooster5Activated() || profile.doubleScore()) {
        multiplierLabel->setText("x" + std::to_string(target));
        return;
    }
    // The label text itself holds the progress. With x5 shown and a target of 7, successive calls
    // write x6 and x7; the next call finds the target reached and sets doLastIteration, and the
    // one after that marks the animation as finished.
    const int shown = labelMultiplier(multiplierLabel->text());
    if (shown >= target) {
        multiplierLabel->setText("x" + std::to_string(target));
        if (doLastIteration) {
            _isMultiplierLabelUpdated = true;
        }
        doLastIteration = true;
    } else {
        multiplierLabel->setText("x" + std::to_string(shown + 1));
        _isMultiplierLabelUpdated = false;
        doLastIteration = false;
    }
}

void IngameScreenNew::update() {
    StepMultiplier(engine::Time::deltaTime());
    StepCountDown();
    StepScore();
}

void IngameScreenNew::StepMultiplier(float dt) {
    auto& profile = PlayerInfoNew::Instance();
    // Once the climb is marked as updated, or double score applies, the label is left alone.
    if (!multiplierLabel || !GameStatsNew::Instance().scoreBooster5Activated() || _isMultiplierLabelUpdated ||
        profile.doubleScore()) {
        return;
    }
    // Grows by 2 per second, so each number gets a fade of about half a second before the label
    // advances.
    lerpFactor += 2 * dt;
    if (lerpFactor > 1) {
        resetMultiplierLabel();
        lerpFactor = 0;
        return;
    }
    // The last fade uses its own colour. It needs both the flag and the target number in the text,
    // so a target that has since changed keeps the ordinary blue.
    const bool atTarget =
        doLastIteration &&
        multiplierLabel->text().find(std::to_string(profile.scoreMultiplier())) != std::string::npos;
    multiplierLabel->setColor(engine::Color::lerp(
        SCOREBOOSTER_WHITE, atTarget ? SCOREBOOSTER_ACTIVE_COLOR : SCOREBOOSTER_ELECTRICBLUE, lerpFactor));
}

void IngameScreenNew::StepCountDown() {
    if (!_isCountingDown || !gameIsFocused()) {
        return;
    }
    // Uses real time because the game is paused meanwhile. At 1.75 units a second, the count from
    // 3 takes about 1.7 real seconds.
    _countdownSeconds -= 1.75f * UpdateRealTimeDelta();
    if (_countdownSeconds < 0) {
        EndCountDown();
        return;
    }
    if (countdownLabel) {
        // Rounded up, so 2.3 reads "3" and the label reads "1" until the count reaches zero.
        countdownLabel->setText(std::to_string(static_cast<int>(std::ceil(_countdownSeconds))));
        if (!countdownLabel->enabled()) {
            ShowCountdownLabels(true);
        }
        // Zero means not yet captured. The original scale is stored once, before the first change
        // below; reading it again later would build each frame's enlargement on the last.
        if (_cachedCountdownLabelScale == glm::vec3(0)) {
            _cachedCountdownLabelScale = countdownLabel->transform().localScale();
        }
        // The label swells as each number runs out: at 2.75 the factor is 1.125, at 2.25 it is
        // 1.375, and it falls back just below the next whole number.
        const float fraction = _countdownSeconds - std::floor(_countdownSeconds);
        countdownLabel->transform().setLocalScale(_cachedCountdownLabelScale * (1 + 0.5f * (1 - fraction)));
    }
}

void IngameScreenNew::EndCountDown() {
    _isCountingDown = false;
    if (countdownLabel) {
        countdownLabel->setText("");
    }
    ShowCountdownLabels(false);
    if (GameNew* game = GameNew::Instance()) {
        game->TriggerPause(false);
        if (CharacterNew* character = CharacterNew::Instance()) {
            // Stamps the moment of resuming, so the time recorded for the lane does not reach back
            // before the pause.
            character->sameLaneTimeStamp = static_cast<float>(engine::Time::time());
        }
    }
}

float IngameScreenNew::UpdateRealTimeDelta() {
    const double now = engine::Time::realtimeSinceStartup();
    if (!mTimeStarted) {
        mTimeStarted = true;
        mTimeStart = now;
        mTimeDelta = 0;
        return 0;
    }
    // A negative step is taken as zero, so the accumulated time cannot be pushed back by the
    // clock.
    mActual += std::max(now - mTimeStart, 0.0);
    // Whole milliseconds, halves to even; the rest waits for the next frame.
    const double millis = std::nearbyint(mActual * 1000.0);
    const float delta = static_cast<float>(millis / 1000.0);
    mTimeStart = now;
    mTimeDelta = delta;
    // The remainder can be negative after rounding up: 16.6 ms returns 17 and carries -0.4, so
    // another 16.6 ms makes 16.2 and returns 16. The total therefore stays close to real time.
    mActual -= millis / 1000.0;
    return delta;
}

void IngameScreenNew::StepScore() {
    if (!start) {
        return;
    }
    auto& stats = GameStatsNew::Instance();
    stats.CalculateScore();
    // Summed in 64 bits, since score and converted coins together could exceed an int; the result
    // is then limited to the int range.
    const std::int64_t total =
        static_cast<std::int64_t>(stats.score()) + GameStatsNew::CoinToScoreConversion(stats.coins());
    const int clamped = static_cast<int>(std::clamp<std::int64_t>(total, 0, INT32_MAX));
    // Labels are rewritten only on a change. The stored score starts at -1, which a clamped total
    // can never equal, so the first total is always shown.
    if (clamped != score) {
        SetScoreLabel(clamped);
    }
}

void IngameScreenNew::SetScoreLabel(int total) {
    score = total;
    if (gamingFriendScore) {
        gamingFriendScore->SetPlayerCurScore(total);
    }
    if (scoreLabel) {
        scoreLabel->setText(std::to_string(total));
    }
    if (bUpdateChallenge) {
        UpdateChallengeTarget(total);
    }
}

void IngameScreenNew::UpdateChallengeTarget(int total) {
    const auto* level = chalModel ? chalModel->CurLevelObj() : nullptr;
    // Without a current level the target is 0, and as totals are never negative, the challenge
    // then counts as reached.
    const int target = level ? level->LevelTargetValue : 0;
    if (total < target) {
        if (challengeTarget) {
            // Shows what is left: a target of 500 with a total of 380 reads "120M".
            challengeTarget->setText(std::to_string(static_cast<std::int64_t>(target) - total) + "M");
        }
        return;
    }
    if (challengeTarget) {
        challengeTarget->setText("0M");
    }
    if (challengeAnimation) {
        challengeAnimation->play();
    }
    if (AudioPlayerNew* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound("mirva_award_tier_unlocked", true);
    }
    // Later score changes no longer come here, so the animation and sound play once per run.
    bUpdateChallenge = false;
}

void IngameScreenNew::ShowCountdownLabels(bool visible) {
    if (countdownLabel) {
        countdownLabel->setEnabled(visible);
    }
    if (countdownStartingLabel) {
        countdownStartingLabel->setEnabled(visible);
    }
}
