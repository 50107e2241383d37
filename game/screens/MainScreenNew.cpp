/*
 * Runs the main menu: Init binds the buttons, and Show decides which popups are due. Once the
 * tutorial is completed, Show resets the daily counters, fills lstPop and opens the first due
 * popup; GainFocus then takes the next one from the queue whenever the menu regains focus. The two
 * level notices are kept as flags outside the queue and go ahead of it. Show ends by starting the
 * tutorial routine and counting the return to the menu.
 */
#include "game/screens/MainScreenNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/core/GlobalInitNew.h"
#include "game/core/ModelCtr.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/RemoteManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SceneEffectManager.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/NotificationsObserverNew.h"
#include "game/run/GameNew.h"
#include "game/screens/MainScreenTopUINew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "game/ui_framework/UIScreenTool.h"

#include <climits>
#include <utility>

ENGINE_REGISTER_COMPONENT(MainScreenNew);

namespace {
constexpr std::int64_t kDayMicros = 86'400LL * 1'000'000;
constexpr const char* kButtonLight = "prefabs/dynamicload/BtnBgLight";
constexpr const char* kCharacterScreen = "CharacterScreen";

UIScreenExtend::UIScreenTool& screenTool() {
    return UIScreenExtend::UIScreenTool::Instance();
}

// Microseconds of 00:00 UTC of the day holding `micros`.
std::int64_t utcDayStart(std::int64_t micros) {
    // Integer division rounds toward zero, so a time before 1970 needs one day less. For -1 the
    // quotient is 0 and the remainder -1, which makes the day -1 and the result -86,400,000,000.
    std::int64_t day = micros / kDayMicros;
    if (micros % kDayMicros < 0) {
        --day;
    }
    return day * kDayMicros;
}
} // namespace

void MainScreenNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("goTween", goTween);
    v("goBtn", goBtn);
    v("goAnim", goAnim);
    v("charTween", charTween);
    v("charBtn", charBtn);
    v("gameobjectsToTween", gameobjectsToTween);
    v("charAnim", charAnim);
    v("finger", finger);
    v("chestBtn", chestBtn);
    v("topUI", topUI);
    v("signInBtn", signInBtn);
    v("coinIconTrans", coinIconTrans);
    v("keyIconTrans", keyIconTrans);
    v("expIconTrans", expIconTrans);
    v("challengeBtn", challengeBtn);
    v("levelBtn", levelBtn);
}

void MainScreenNew::Init() {
    UIBaseScreenNew::Init();
    lstPop.clear();
    SDKManager::Instance().TrackEvent("UE", "view_show", "主页UI 初始化");
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    // This has to come before triggerTween, which reads the completed flag to decide whether the
    // tutorial-dependent objects are switched on.
    if (profile.tutorialStep() == 3) {
        profile.tutorialCompleted(true);
    }
    triggerTween(profile.tutorialCompleted());
    NotificationsObserverNew::Instance().RegisterNotificationAction(&gameObject());
    bindButtons();
}

void MainScreenNew::bindButtons() {
    // The handlers keep a Ref instead of a bare pointer and test it on each click, so a click that
    // arrives once the screen is gone does nothing.
    engine::Ref<MainScreenNew> me(this);
    auto bind = [&](const engine::Ref<engine::UIButton>& button, std::function<void(MainScreenNew&)> action) {
        if (!button) {
            return;
        }
        bindings_.emplace_back(button->clicked, button->clicked.subscribe([me, action] {
            if (me) {
                action(*me);
            }
        }));
    };
    bind(goBtn, [](MainScreenNew& screen) { screen.TapStartOnClick(); });
    bind(signInBtn, [](MainScreenNew&) { screenTool().PushPopup(UIScreenType::DailyRewardsPopup); });
    bind(challengeBtn, [](MainScreenNew&) { screenTool().PushPopup(UIScreenType::ChallengePopup); });
    bind(levelBtn, [](MainScreenNew&) { screenTool().PushPopup(UIScreenType::PlayerLevelPopup); });
    bind(charBtn, [](MainScreenNew&) {
        if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
            controller->SwitchScreen(kCharacterScreen);
        }
    });
}

void MainScreenNew::triggerTween(bool active) {
    for (const auto& object : gameobjectsToTween) {
        if (object) {
            object->setActive(active);
        }
    }
}

void MainScreenNew::Show() {
    UIBaseScreenNew::Show();
    NotificationsObserverNew::Instance().NotifyNotificationDataChange();
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    if (profile.tutorialCompleted()) {
        // The order matters: CollectDuePopups fills the queue and the flags that OpenFirstDuePopup
        // reads.
        DayBookkeeping();
        CollectDuePopups();
        OpenFirstDuePopup();
        // Once the stored time has passed, the flag that suppresses the subscription popup is
        // lifted.
        if (profile.ignoreSubscriptionPopup() &&
            engine::Clock::utcNowMicros() > profile.ignoreSubscriptionNextTime()) {
            profile.ignoreSubscriptionPopup(false);
        }
    }
    startRoutine(CheckTutorial());
    CountReturn();
}

void MainScreenNew::DayBookkeeping() {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    const std::int64_t today = utcDayStart(engine::Clock::utcNowMicros());
    // Whole days either way: a clock set back starts a new day too.
    const std::int64_t days = (today - profile.gameOverFullAdDate()) / kDayMicros;
    // The stored date is itself the start of a day. Stored on day 100 and shown at 13:00 on day
    // 101, the difference is 1 and the counters reset; a second showing on day 101 gives 0 and
    // leaves them alone.
    if (days == 0) {
        return;
    }
    profile.gameOverFullAdDate(today);
    profile.showWatchVideoPopupCount(0);
    profile.gameOverFullAdCount(0);
    engine::SettingsStore::instance().setInt("ShowSubscribeCount", 0);
}

void MainScreenNew::CollectDuePopups() {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    bool signedIn = false;
    profile.GetDailyLandingDaysInRow(signedIn);
    // The queue is rebuilt from the current state on each showing, so entries left over from the
    // last one cannot appear twice.
    lstPop.clear();
    if (GlobalInitNew::TakeLevelsArrival()) {
        levelVersionTipDue_ = true;
    }
    // This call also records the level for the next comparison, so it must run on every pass and
    // exactly once.
    const bool levelRose = LevelRoseSinceLastShow();
    auto* ladder = DataModel::ModelCtr::Instance().GetModel<DataModel::ChallengeActivityModel>(
        DataModel::ModelType::ChallengeActivityModel);
    // The flag is cleared as the popup is queued, so one challenge run brings its result up once.
    if (ladder && ladder->BackFromGameOver()) {
        ladder->BackFromGameOver(false);
        lstPop.push_back(UIScreenType::ChallengePopup);
    }
    if (!profile.DailyLandingPayOut()) {
        lstPop.push_back(UIScreenType::DailyRewardsPopup);
    }
    if (levelRose) {
        // What the new level brings is the first news of the return.
        levelUpDue_ = true;
    }
}

// Compares with the level recorded last time, then records the new one. A first call at level 5
// returns false because shownLevel is -1; a later call at 6 returns true, and another at 6 returns
// false. A lower level is recorded too, without counting as a rise.
bool MainScreenNew::LevelRoseSinceLastShow() {
    const int level = PlayerInfoNew::Instance().AmountOfLevel();
    const bool rose = shownLevel >= 0 && level > shownLevel;
    shownLevel = level;
    return rose;
}

void MainScreenNew::OpenFirstDuePopup() {
    // The news of levels, then of a new level, come before the other due popups, which
    // follow as they close.
    for (auto [due, name] :
         {std::pair{&levelVersionTipDue_, kNewLevelVersionTip}, std::pair{&levelUpDue_, kLevelUpPopup}}) {
        if (!*due) {
            continue;
        }
        *due = false;
        if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
            controller->PushPopup(name);
            // Only one popup opens here; lstPop stays untouched, and GainFocus works through it
            // afterwards.
            return;
        }
    }
    if (lstPop.empty()) {
        return;
    }
    const EffectManager* effects = EffectManager::Instance();
    if (effects && effects->CheckIsPlaying(EffectType::CoinBoomFly)) {
        startRoutine(DelayedDuePopup());
        return;
    }
    PushNextDuePopup();
}

// The queue may have been emptied by GainFocus during the wait, which PushNextDuePopup allows for.
engine::Routine MainScreenNew::DelayedDuePopup() {
    co_await engine::seconds(kPopupDelayWhileCoinsFly);
    PushNextDuePopup();
}

void MainScreenNew::PushNextDuePopup() {
    if (lstPop.empty()) {
        return;
    }
    // The entry leaves the queue before its popup is pushed, so a GainFocus set off by the push
    // cannot open the same one again.
    const UIScreenType next = lstPop.front();
    lstPop.erase(lstPop.begin());
    screenTool().PushPopup(next);
}

void MainScreenNew::GainFocus() {
    UIBaseScreenNew::GainFocus();
    PushNextDuePopup();
}

void MainScreenNew::CountReturn() {
    // The first showing of this screen object is not a return, so it neither adds to the count nor
    // asks for a video.
    if (isFirstOpen) {
        isFirstOpen = false;
        SDKManager::Instance().TrackEvent("UE", "view_show", "首次主页");
        return;
    }
    SceneEffectManager::Instance().InitSceneEffect();
    SDKManager::Instance().TrackEvent("UE", "button", "返回主页");
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    const int returns = profile.BackMainCount();
    // The count is tested before it is raised. Starting from 0, the first four returns see 0 to 3
    // and ask for nothing, the fifth sees 4 and may ask for a video, and the ninth sees 8.
    if (returns > 0 && returns % 4 == 0 && Remote::RemoteManager::Instance().OpenBackMainVideoAd()) {
        ++backMainVideoRequests_;
        TriggerVideoAd(nullptr, nullptr);
    }
    // At INT_MAX the count stays put instead of overflowing. As INT_MAX is not a multiple of 4, no
    // further videos are asked for from then on.
    profile.BackMainCount(returns == INT_MAX ? returns : returns + 1);
}

// Sets the menu up for the tutorial step: a negative step hides goTween, and charTween and the top
// bar appear only from step 1. Step 1 ends the tutorial, and step 0 highlights the play button one
// frame later.
engine::Routine MainScreenNew::CheckTutorial() {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    const int step = profile.tutorialStep();
    if (goTween) {
        goTween->setActive(step >= 0);
    }
    if (charTween) {
        charTween->setActive(step > 0);
    }
    if (topUI) {
        topUI->gameObject().setActive(step > 0);
    }
    if (step == 1) {
        if (charAnim) {
            charAnim->play();
        }
        // Show tested this flag before starting the routine, so the due popups begin with the next
        // showing, not this one.
        profile.tutorialCompleted(true);
        if (finger) {
            for (const auto& child : finger->children()) {
                engine::Engine::current().destroy(*child);
            }
        }
        triggerTween(true);
        co_return;
    }
    co_await engine::nextFrame();
    // The step is read again because it may have changed during the frame of waiting.
    if (PlayerInfoNew::Instance().tutorialStep() != 0 || !finger) {
        co_return;
    }
    // One highlight behind the play button, however often the menu is shown before the first run.
    if (finger->childCount() == 0) {
        if (auto light = engine::Resources::loadTemplate(kButtonLight)) {
            engine::Engine::current().instantiate(*light, finger.get());
        }
    }
    if (goAnim) {
        goAnim->play();
    }
}

void MainScreenNew::TapStartOnClick() {
    // A second tap while the menu leaves must not start the run again.
    if (GameNew* game = GameNew::Instance(); game && game->IsInTopMenu.Value()) {
        game->StartGame();
    }
}

// Prefers the coin icon in the top bar, falls back to coinIconTrans, and gives the origin when
// neither is set.
glm::vec3 MainScreenNew::GetTopUICoinPos() const {
    if (topUI && topUI->CoinIcon) {
        return topUI->CoinIcon->gameObject().transform().position();
    }
    return coinIconTrans ? coinIconTrans->transform().position() : glm::vec3(0);
}
