/*
 * Runs the end-of-run screen from the run's result to the payment of its coins. Show reads the
 * score and coins, reports them, and queues popups for a new high score and for chests.
 * ShowNextBeforeCount opens those one at a time, and GainFocus calls it again when the screen
 * returns to the front; once the queue is empty the count starts. The count ends by itself or by a
 * skip, and both reach AfterCount, which brings up the collect buttons. Payment goes through
 * BankUnpaid, where rewardPaid_ lets it happen once per showing.
 */
#include "game/screens/GameOverScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "game/core/FPSTool.h"
#include "game/core/LanguageKey.h"
#include "game/core/ModelCtr.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/EffectManager.h"
#include "game/fx/ScoreCounterSoundPlayerNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/ChestGrantNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/LocalizedLabelsNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "game/ui_framework/UIScreenTool.h"
#include "game/ui_framework/UISliderInControllerNew.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(GameOverScreenNew);

namespace {
int gGameOvers = 0;
std::int64_t gCoinsBanked = 0;

// The main menu's top-bar coin icon, the end of the coin flight.
constexpr const char* kMenuCoinIcon = "CoinIcon";

// Game time to one decimal, halves to even, as the analytics want it.
double oneDecimal(double value) {
    // With the default rounding mode, 12.25 becomes 122.5, rounds to the even 122 and yields 12.2.
    return std::nearbyint(value * 10.0) / 10.0;
}

float secondsSinceStart() {
    GameNew* game = GameNew::Instance();
    return game ? static_cast<float>(engine::Time::time()) - game->startGameTime : 0.0f;
}

float runnerZ() {
    CharacterNew* runner = CharacterNew::Instance();
    return runner ? runner->z : 0.0f;
}

int chestPositions() {
    return TrackControllerNew::HasInstance() ? TrackControllerNew::Instance().nextChestIndex : 0;
}

float averageFps() {
    if (!engine::Engine::hasCurrent()) {
        return 60.0f;
    }
    // Asking for the average also ends the tool's measuring, so call this once per game over.
    // Without an engine or a tool the report gets 60.
    FPSTool* tool = engine::Engine::current().findObjectOfType<FPSTool>(true);
    return tool ? tool->StopCalculate() : 60.0f;
}

void showObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

engine::GameObject* findDescendant(engine::GameObject& root, std::string_view name) {
    // Depth-first search: a child is tested before its own descendants, and the first match wins.
    // The root's own name is not tested.
    for (const auto& child : root.children()) {
        if (child->name() == name) {
            return child.get();
        }
        if (engine::GameObject* found = findDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}
} // namespace

// ---- tallies and formulas ------------------------------------------------------------

int GameOverScreenNew::GameOvers() {
    return gGameOvers;
}

std::int64_t GameOverScreenNew::CoinsBanked() {
    return gCoinsBanked;
}

void GameOverScreenNew::ResetCounts() {
    gGameOvers = 0;
    gCoinsBanked = 0;
}

float GameOverScreenNew::CountTime(int coins) {
    // The share is held between 0 and 1: 50 coins give 0.25 and a count of 0.85 s, 200 or more
    // give 2.5 s, and a negative amount still gives 0.3 s, so the result can be divided by.
    const float share = std::min(static_cast<float>(coins) / 200.0f, 1.0f);
    return 0.3f + 2.2f * std::max(share, 0.0f);
}

int GameOverScreenNew::EasedValue(int from, int to, float t) {
    // Progress may overshoot 1 on the last frame, so it is clamped first. From 1000 to 1100 at
    // 0.25, s is 0.1875 − 0.03125 = 0.15625 and the result is 1016.
    const double c = std::clamp(static_cast<double>(t), 0.0, 1.0);
    const double s = 3 * c * c - 2 * c * c * c;
    // The difference is taken in double, because two far-apart ints could overflow an int
    // subtraction.
    return SatIntNew::fromDouble(from + s * (static_cast<double>(to) - from));
}

std::string GameOverScreenNew::RunSummaryText(int score, int coins, int multiplier, float z, int chests) {
    return "得分" + std::to_string(score) + "_金币" + std::to_string(coins) + "_倍率" +
           std::to_string(multiplier) + "_距离" + std::to_string(SatIntNew::fromDouble(z)) + "_宝箱" +
           std::to_string(chests);
}

// ---- life cycle ------------------------------------------------------------------------

void GameOverScreenNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("multipleNumber", multipleNumber);
    v("scoreLabel", scoreLabel);
    v("collectedCoinLabel", collectedCoinLabel);
    v("scoreCounterSoundPlayer", scoreCounterSoundPlayer);
    v("ScorePanel", ScorePanel);
    v("receiveObj", receiveObj);
    v("ParticleStart", ParticleStart);
    v("scorePanelTween", scorePanelTween);
    v("scorePanelInitScale", scorePanelInitScale);
    v("uiPanel", uiPanel);
    v("jumpCountBtn", jumpCountBtn);
    v("titleLabel", titleLabel);
    v("normalGetLabel", normalGetLabel);
    v("adGetLabel", adGetLabel);
    v("scoreCaption", scoreCaption);
    v("playAgainLabel", playAgainLabel);
}

void GameOverScreenNew::bindClick(engine::GameObject* object, void (GameOverScreenNew::*handler)()) {
    auto* button = object ? object->getComponent<engine::UIButton>() : nullptr;
    // An absent object or one without a button is passed over. The handler captures this, so its
    // subscription is kept in clicks_ and dropped in onDestroy.
    if (button) {
        clicks_.emplace_back(button->clicked,
                             button->clicked.subscribe([this, handler] { (this->*handler)(); }));
    }
}

void GameOverScreenNew::Init() {
    UIBaseScreenNew::Init();
    if (!scoreCounterSoundPlayer) {
        scoreCounterSoundPlayer = engine::Ref<ScoreCounterSoundPlayerNew>(
            gameObject().getComponentInChildren<ScoreCounterSoundPlayerNew>(true));
    }
    if (!uiPanel) {
        uiPanel = engine::Ref<engine::UIPanel>(gameObject().getComponent<engine::UIPanel>());
    }
    if (receiveObj) {
        // The buttons are found by their order under receiveObj: the first child is the video
        // offer, the second the plain collect. Reordering them in the template would swap the two
        // actions.
        bindClick(receiveObj->child(0), &GameOverScreenNew::OnAdGetClick);
        bindClick(receiveObj->child(1), &GameOverScreenNew::OnNormalGetClick);
    }
    bindClick(jumpCountBtn.get(), &GameOverScreenNew::OnJumpCountBtnClick);
    lstBeforeShow.clear();
    LocalizedLabelsNew::Fill({{&titleLabel, LanguageKey::UI_SCREEN_GAME_OVER_TITLE},
                              {&normalGetLabel, LanguageKey::UI_SCREEN_GAME_OVER_BUTTON_CLAIM},
                              {&adGetLabel, LanguageKey::UI_SCREEN_GAME_OVER_AD_MORE_TIP},
                              {&scoreCaption, LanguageKey::TASK_POPUP_SCORE},
                              {&playAgainLabel, LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_PLAY}});
}

void GameOverScreenNew::onDestroy() {
    clicks_.clear();
}

void GameOverScreenNew::Show() {
    UIBaseScreenNew::Show();
    ++gGameOvers;
    // The screen object can be shown again for a later run, so the once-only flags of the previous
    // showing are cleared before anything can pay or count.
    rewardPaid_ = false;
    afterCountRaised_ = false;
    countingCoroutine = 0;
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    profile.gameOverFullAdCount(SatIntNew::add(profile.gameOverFullAdCount(), 1));
    if (UISliderInControllerNew* slides = UISliderInControllerNew::Instance()) {
        slides->Stop(true);
    }
    // Nothing is counted until the popups have gone: the labels wait at the run's start.
    showObject(receiveObj, false);
    showObject(jumpCountBtn, false);
    // The totals must be read first: the analytics, the high-score check and the challenge report
    // all use scoreTo or collectedCoinsTo.
    ReadRun();
    SendShowAnalytics();
    // Emptied before CheckHighScore, which may add the first entry. A high score therefore comes
    // up ahead of the chests.
    lstBeforeShow.clear();
    CheckHighScore();
    // The run's chests are granted before "Box_Open" is queued: the opening takes the grant,
    // so they are paid once, by that showing alone.
    if (ChestGrantNew::GrantRunChests(GameStatsNew::Instance().chestPickups())) {
        lstBeforeShow.push_back(UIScreenType::Box_Open);
    }
    ReportChallenge();
    ShowNextBeforeCount();
}

void GameOverScreenNew::ReadRun() {
    GameStatsNew& stats = GameStatsNew::Instance();
    collectedCoinsFrom = 0;
    collectedCoinsTo = stats.coins();
    scoreFrom = stats.score();
    // The final score includes the coins converted to points, and the saturating add keeps a huge
    // total from wrapping negative. The count later runs from the bare score to this sum.
    scoreTo = SatIntNew::add(scoreFrom, GameStatsNew::CoinToScoreConversion(collectedCoinsTo));
}

void GameOverScreenNew::SendShowAnalytics() {
    SDKManager& sdk = SDKManager::Instance();
    sdk.TrackEvent("UE", "view_show", "游戏结算");
    sdk.TrackEvent("UE", "view_show",
                   RunSummaryText(scoreTo, collectedCoinsTo, PlayerInfoNew::Instance().scoreBaseMultiplier(),
                                  runnerZ(), chestPositions()));
    sdk.TrackEvents("game", Zenpa::KVItems{{"level_time", oneDecimal(secondsSinceStart())},
                                           {"level_fps", oneDecimal(averageFps())},
                                           {"game_status", "结束"}});
}

void GameOverScreenNew::CheckHighScore() {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    // Equalling the record is not beating it: with a best of 5000, a run of 5000 changes nothing
    // and 5001 stores the record, reports the task and queues the popup.
    if (profile.highestScore() >= scoreTo) {
        return;
    }
    profile.highestScore(scoreTo);
    TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::BeatOwnHighscore, 1, -1);
    lstBeforeShow.push_back(UIScreenType::HighScorePopup);
}

void GameOverScreenNew::ReportChallenge() {
    using DataModel::LevelTarget;
    auto* model = DataModel::ModelCtr::Instance().GetModel<DataModel::ChallengeActivityModel>(
        DataModel::ModelType::ChallengeActivityModel);
    // Reports go out only for a challenge that has begun or still has a last result.
    if (!model || !(model->IsBegin() || model->HasLastResult())) {
        return;
    }
    // The grade is measured in the unit of the challenge's target: distance, score, coins or
    // seconds. A target not listed below reports 0.
    int grade = 0;
    switch (model->CurLevelTarget()) {
    case LevelTarget::Distance:
        grade = SatIntNew::truncOrMin(runnerZ());
        break;
    case LevelTarget::Score:
        grade = scoreTo;
        break;
    case LevelTarget::Coin:
        grade = collectedCoinsTo;
        break;
    case LevelTarget::Time:
        grade = SatIntNew::truncOrMin(secondsSinceStart());
        break;
    default:
        break;
    }
    model->ReportPlayerGrades(grade);
    model->BackFromGameOver(true);
}

// The next popup waiting before the count; one that cannot be shown (its template is
// missing) is passed over, so the count is never held up by it.
void GameOverScreenNew::ShowNextBeforeCount() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    while (!lstBeforeShow.empty()) {
        const UIScreenType next = lstBeforeShow.front();
        // The entry leaves the queue before it is pushed, so when the popup closes and GainFocus
        // comes back here, the next one is taken and not the same again. With a high score and
        // chests queued, the first call shows the score, the second the chests, and the third
        // starts the count.
        lstBeforeShow.erase(lstBeforeShow.begin());
        UIScreenExtend::UIScreenTool::Instance().PushPopup(next);
        // Comparing the current popup's name is how a successful push is recognized; only then
        // does the loop stop and wait for the focus to return.
        if (controller && controller->GetCurrentPopupName() == UIScreenExtend::UIScreenTool::NameOf(next)) {
            return;
        }
    }
    SetupAfterChest();
}

void GameOverScreenNew::GainFocus() {
    UIBaseScreenNew::GainFocus();
    if (uiPanel) {
        uiPanel->setAlpha(1);
    }
    // Once paid, the screen is on its way to the main menu: nothing counts again.
    if (!rewardPaid_) {
        ShowNextBeforeCount();
    }
}

void GameOverScreenNew::LooseFocus() {
    UIBaseScreenNew::LooseFocus();
    // Only the panel's alpha changes, so the object stays active under the popup. GainFocus sets
    // the alpha back to 1.
    if (uiPanel) {
        uiPanel->setAlpha(0);
    }
}

void GameOverScreenNew::Hide() {
    UIBaseScreenNew::Hide();
    countingCoroutine = 0;
    if (UISliderInControllerNew* slides = UISliderInControllerNew::Instance()) {
        slides->Stop(false);
    }
}

// ---- the count -----------------------------------------------------------------------

void GameOverScreenNew::setNumber(const engine::Ref<engine::UILabel>& label, int value) {
    if (label) {
        label->setText(std::to_string(value));
    }
}

void GameOverScreenNew::SetupAfterChest() {
    AudioPlayerNew::instance().PlaySound("mirva_Qx_unlock", 0.5f, 0.5f, 1.0f);
    // The labels go back to the run's starting values here, since this also runs when a popup
    // closes after an earlier count.
    setNumber(collectedCoinLabel, 0);
    setNumber(scoreLabel, scoreFrom);
    if (multipleNumber) {
        multipleNumber->setText("x" + std::to_string(PlayerInfoNew::Instance().AmountOfLevel()));
    }
    if (ScorePanel) {
        // The panel is put at its small starting scale before the tween restarts, so it does not
        // flash at the size it had.
        ScorePanel->transform().setLocalScale({scorePanelInitScale, scorePanelInitScale, 1});
    }
    if (scorePanelTween) {
        scorePanelTween->resetToBeginning();
        scorePanelTween->playForward();
    }
    // With no coins there is nothing to count: the collect buttons appear at once, and neither the
    // skip button nor the AfterCount event is used. The score label stays at scoreFrom.
    if (collectedCoinsTo <= 0) {
        showObject(receiveObj, true);
        return;
    }
    showObject(receiveObj, false);
    StartCount();
}

void GameOverScreenNew::StartCount() {
    // A count still running is stopped first, or two routines would write to the same labels.
    if (countingCoroutine) {
        stopRoutine(countingCoroutine);
    }
    countingCoroutine = 0;
    countingCoroutine = startRoutine(CountUpCoinAndScore());
}

bool GameOverScreenNew::IsCounting() const {
    // Both tests are needed: the id is 0 before a count and after its end, and a stored id may
    // belong to a routine that no longer runs.
    return countingCoroutine != 0 && isRoutineRunning(countingCoroutine);
}

void GameOverScreenNew::ShowCountAt(float progress) {
    // Score and coins share one progress value, so they start and finish together however far
    // apart their ranges are.
    setNumber(scoreLabel, EasedValue(scoreFrom, scoreTo, progress));
    setNumber(collectedCoinLabel, EasedValue(collectedCoinsFrom, collectedCoinsTo, progress));
}

void GameOverScreenNew::ShowFinalValues() {
    // The sound is stopped here because both the finished count and the skipped one pass through
    // this method.
    if (scoreCounterSoundPlayer) {
        scoreCounterSoundPlayer->StopScoreSound();
    }
    setNumber(scoreLabel, scoreTo);
    setNumber(collectedCoinLabel, collectedCoinsTo);
}

engine::Routine GameOverScreenNew::CountUpCoinAndScore() {
    showObject(jumpCountBtn, true);
    const float countTime = CountTime(collectedCoinsTo);
    setNumber(collectedCoinLabel, collectedCoinsFrom);
    // The short pause leaves the starting values readable before they begin to move.
    co_await engine::seconds(0.2);
    float progress = 0;
    if (scoreCounterSoundPlayer) {
        scoreCounterSoundPlayer->PlayCoinSound(0);
    }
    while (progress < 1) {
        // CountTime is at least 0.3, so the division is sound. For 200 coins it is 2.5 s, and a
        // frame of 0.1 s adds 0.04.
        progress += engine::Time::deltaTime() / countTime;
        ShowCountAt(progress);
        co_await engine::nextFrame();
    }
    // Writes the exact totals, so the end does not depend on how the last frame fell.
    ShowFinalValues();
    co_await engine::seconds(0.1);
    // The id is cleared before AfterCount because this routine is still running at that point:
    // listeners of the event then see IsCounting as false, and a new StartCount does not try to
    // stop the routine it was called from.
    countingCoroutine = 0;
    AfterCount();
}

void GameOverScreenNew::AfterCount() {
    showObject(receiveObj, true);
    showObject(jumpCountBtn, false);
    RaiseAfterCountOnce();
}

// A popup closed over the screen after the count starts the count over; the interstitial
// that follows the event is shown once per game over, not once per count.
void GameOverScreenNew::RaiseAfterCountOnce() {
    if (afterCountRaised_) {
        return;
    }
    // Set before the event goes out, so a listener that leads back here cannot raise it a second
    // time.
    afterCountRaised_ = true;
    TriggerCustomLife(static_cast<int>(CustomLife::AfterCountUpCoinAndScore));
}

void GameOverScreenNew::OnJumpCountBtnClick() {
    // A click that comes when no count runs is ignored, so AfterCount is not repeated.
    if (!IsCounting()) {
        return;
    }
    // The skip does by hand what the rest of the routine would have done: stop it, clear the id,
    // show the totals and go on to AfterCount, without the closing pause.
    stopRoutine(countingCoroutine);
    countingCoroutine = 0;
    ShowFinalValues();
    AfterCount();
}

bool GameOverScreenNew::OnMainKey() {
    // During a count the key is used up by the skip, so one press cannot both skip and collect. A
    // further press goes to the base class.
    if (IsCounting()) {
        OnJumpCountBtnClick();
        return true;
    }
    return UIBaseScreenNew::OnMainKey();
}

// ---- collecting ------------------------------------------------------------------------

void GameOverScreenNew::OnNormalGetClick() {
    GetReward(collectedCoinsTo);
}

void GameOverScreenNew::OnAdGetClick() {
    if (rewardPaid_) {
        return;
    }
    engine::Ref<GameOverScreenNew> me(this);
    TriggerVideoAd(
        [me] {
            // The video ends some time after the click, so both conditions are checked again: the
            // screen may be gone, or the coins may have been paid meanwhile.
            if (!me || me->rewardPaid_) {
                return;
            }
            // The bonus is added to the run's total, so 120 coins become 620, and the label shows
            // the new sum before it is paid.
            me->collectedCoinsTo = SatIntNew::add(me->collectedCoinsTo, kVideoBonus);
            setNumber(me->collectedCoinLabel, me->collectedCoinsTo);
            me->GetReward(me->collectedCoinsTo);
            SDKManager::Instance().TrackEvent("UE", "button", "观看广告获取金币_结算界面");
        },
        nullptr);
}

void GameOverScreenNew::BankUnpaid() {
    if (rewardPaid_) {
        return;
    }
    // Marked as paid before the profile is touched, so a call that comes back during the payment
    // pays nothing more.
    rewardPaid_ = true;
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    const int count = collectedCoinsTo;
    // The balance saturates at the int limit, while gCoinsBanked below is 64-bit and adds the full
    // amount.
    profile.amountOfCoins(SatIntNew::add(profile.amountOfCoins(), count));
    // A run without coins still counts as paid, but it is not reported to the coin task.
    if (count != 0) {
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::GetExactlyAmountOfCoins, count, -1);
    }
    gCoinsBanked += count;
    // The run's coins and high score reach the file now, not at the next pause.
    profile.SaveIfDirty();
}

void GameOverScreenNew::GetReward(int count) {
    // After BankUnpaid has paid for play again, this returns before the flight and the menu
    // change, so a late collect does not pull the player out of the new run.
    if (rewardPaid_) {
        return;
    }
    // BankUnpaid pays whatever this member holds, so the amount has to be stored before the call.
    collectedCoinsTo = count;
    BankUnpaid();
    if (collectedCoinsTo > 0) {
        FlyCoinsToMenu();
        showObject(receiveObj, false);
        AudioPlayerNew::instance().PlaySound("kapai_open", true);
    }
    // The way to the main menu is taken for zero coins too; only the flight and the sound depend
    // on the amount.
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ShowMainMenu();
    }
}

void GameOverScreenNew::FlyCoinsToMenu() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    // The menu is looked up in the screen cache because the flight is started before ShowMainMenu
    // is called. Without a cached menu or an effect manager the flight is left out, and the
    // payment already made is unaffected.
    UIBaseScreenNew* menu =
        controller ? controller->GetScreenFromCache(UIScreenControllerNew::kFrontUI) : nullptr;
    EffectManager* effects = EffectManager::Instance();
    if (!menu || !effects) {
        return;
    }
    engine::GameObject* icon = findDescendant(menu->gameObject(), kMenuCoinIcon);
    // Both ends have a fallback: this screen's own position when no start object is set, and the
    // menu's position when the coin icon is not found.
    const glm::vec3 from = ParticleStart ? ParticleStart->transform().position() : transform().position();
    const glm::vec3 to = icon ? icon->transform().position() : menu->transform().position();
    effects->PlayEffect(EffectType::CoinBoomFly, from, to, nullptr);
}
