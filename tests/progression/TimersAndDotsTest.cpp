/*
 * Checks the cool-down timers and the two kinds of attention marks, red dots and notice dots.
 * Timers are driven by a fake clock and keep their target time as text in the settings store, so
 * the tests move the clock or rewrite the text and ask whether the wait is over. Red dots go
 * through a shared model that passes state changes to listeners, among them a component on a
 * button. Notice dots are sprites switched by an observer that asks registered functions for their
 * values.
 */
#include "EconomyFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progression/DailyLandingAwardsNew.h"
#include "game/progression/NotificationsObserverNew.h"
#include "game/progression/RedPointChecker.h"
#include "game/progression/RedPointModel.h"
#include "game/progression/ShopManagerNew.h"
#include "game/progression/TimeCoolDownNew.h"

namespace {

class TimerTest : public EconomyFixture {};

TEST_F(TimerTest, CoolsDownUntilStrictlyAfterItsTarget) {
    // The extra 400000 microseconds put the start at 10:00:00.4. Three hours later is 13:00:00.4,
    // but the stored text has whole seconds, so the target becomes 13:00:00.
    engine::Clock::setFake(utcMicros(2024, 5, 1, 10, 0, 0) + 400'000);
    auto& shop = ShopManagerNew::Instance();
    EXPECT_TRUE(shop.IsCoolingDownOver()) << "nothing stored";
    shop.SetNewTime();
    EXPECT_EQ(engine::SettingsStore::instance().getString("FreeChestCoolingDown"), "2024-05-01 13:00:00")
        << "invariant UTC text of whole seconds";
    engine::Clock::setFake(utcMicros(2024, 5, 1, 11, 30, 0));
    EXPECT_FALSE(shop.IsCoolingDownOver());
    EXPECT_EQ(shop.GetCoolingDownTime(), "01:30:00");
    engine::Clock::setFake(utcMicros(2024, 5, 1, 13, 0, 0));
    EXPECT_FALSE(shop.IsCoolingDownOver()) << "strictly later only";
    // The smallest step past the target is enough; at exactly 13:00:00 the timer still counts as
    // running.
    engine::Clock::advanceFake(1);
    EXPECT_TRUE(shop.IsCoolingDownOver());
}

TEST_F(TimerTest, ForcedOverAndUnreadableTextSurviveARestart) {
    {
        // 75 seconds read as 01:15. The inner scope ends this timer before the settings restart,
        // so the answer afterwards comes from a new object and what was stored.
        TimeCoolDownNew timer("TestTimer", 75);
        timer.SetCoolDownTime();
        EXPECT_EQ(timer.GetCoolingDownTime2(), "01:15");
        timer.ForceCoolingDownOver();
        EXPECT_TRUE(timer.IsCoolingDownOver());
    }
    restartSettings();
    EXPECT_TRUE(TimeCoolDownNew("TestTimer", 75).IsCoolingDownOver());
    // The stored form is year-month-day, so this order with slashes cannot be read. Counting it as
    // over means damaged text never locks the player out for good.
    engine::SettingsStore::instance().setString("TestTimer", "05/01/2024 13:00:00");
    EXPECT_TRUE(TimeCoolDownNew("TestTimer", 75).IsCoolingDownOver()) << "unreadable text counts as over";
    // The form is right this time but 30 February does not exist, so the date itself has to be
    // validated, not just its pattern.
    engine::SettingsStore::instance().setString("TestTimer", "2024-02-30 10:00:00");
    EXPECT_TRUE(TimeCoolDownNew("TestTimer", 75).IsCoolingDownOver());
}

// Hours are counted within a day, as the timer text always has; the data keeps its
// cool-downs under a day.
TEST_F(TimerTest, HoursCountWithinADay) {
    // 25 hours and 61 seconds are one day, 1 hour, 1 minute and 1 second. The whole day is dropped
    // from the text, leaving 01:01:01.
    TimeCoolDownNew timer("Long", 25 * 3600 + 61);
    timer.SetCoolDownTime();
    EXPECT_EQ(timer.GetCoolingDownTime3(), "01:01:01");
}

class RedDotTest : public EconomyFixture {};

// Without a ban, switching on twice triggers once, since the second call changes nothing. Under a
// ban both calls that switch on trigger and the one that switches off does not, so the count goes
// from 1 to 3.
TEST_F(RedDotTest, ChangesTriggerOnceAndBansTriggerEveryOn) {
    auto& dots = RedPointModel::Instance();
    int triggers = 0;
    // The handle is what RemoveListener needs later to identify this listener.
    auto handle = dots.AddListener(RedPointType::ChallengeActivity, [&](RedPointObjBase&) { ++triggers; });
    dots.ChangeRedPointState(RedPointType::ChallengeActivity, true);
    dots.ChangeRedPointState(RedPointType::ChallengeActivity, true);
    EXPECT_EQ(triggers, 1);
    dots.GetRedPointObj(RedPointType::ChallengeActivity)->SetBanRedPoint(true);
    dots.ChangeRedPointState(RedPointType::ChallengeActivity, true);
    dots.ChangeRedPointState(RedPointType::ChallengeActivity, true);
    dots.ChangeRedPointState(RedPointType::ChallengeActivity, false);
    EXPECT_EQ(triggers, 3);
    EXPECT_FALSE(dots.GetRedPointObj(RedPointType::ChallengeActivity)->HasRedPoint()) << "banned";
    dots.RemoveListener(RedPointType::ChallengeActivity, handle);
    dots.GetRedPointObj(RedPointType::ChallengeActivity)->SetBanRedPoint(false);
    dots.ChangeRedPointState(RedPointType::ChallengeActivity, false);
    EXPECT_EQ(triggers, 3) << "a removed listener hears nothing";

    engine::LogCapture log;
    // 5 is no known kind: the lookup logs it and returns null, so callers with a computed kind
    // must check the result.
    EXPECT_EQ(dots.GetRedPointObj(static_cast<RedPointType>(5)), nullptr);
    EXPECT_TRUE(log.contains("未知的红点类型: 5"));
    // Nothing has listened to this kind in the test, so there is nothing to remove; the call logs
    // the kind's number and carries on.
    dots.RemoveListener(RedPointType::Character, 1);
    EXPECT_TRUE(log.contains("未找到红点类型: 1"));
}

TEST_F(RedDotTest, DailyDotFollowsTheSignIn) {
    // Seven equal awards fill the shared sign-in list, so the test does not depend on which day is
    // paid.
    for (int i = 0; i < 7; ++i) {
        DailyLandingAwardsNew::awards.push_back({DailyLandingAwardNew::AwardType::Coins, 100, 0});
    }
    EXPECT_TRUE(RedPointModel::Instance().HasRedPoint(RedPointType::DailyReward));
    // No state change is sent to the model here, yet the answer below flips: for this kind the dot
    // follows the sign-in itself.
    PlayerInfoNew::Instance().ReceiveDailyLandingPayout(1, 0, 0, 0, nullptr);
    EXPECT_FALSE(RedPointModel::Instance().HasRedPoint(RedPointType::DailyReward));
}

TEST_F(RedDotTest, AButtonsDotShowsUntilTheSignInPaysAndFollowsOnlyWhileEnabled) {
    for (int i = 0; i < 7; ++i) {
        DailyLandingAwardsNew::awards.push_back({DailyLandingAwardNew::AwardType::Coins, 100, 0});
    }
    engine::Engine engine;
    auto& button = engine.createObject("DailyButton");
    // The button is switched off before the component is added, so the checker is first enabled at
    // the later setActive(true), when its kind and dot object are already set.
    button.setActive(false);
    auto& dot = engine.createObject("Dot", &button);
    auto& checker = button.addComponent<RedPointChecker>();
    checker.RedType = RedPointType::DailyReward;
    checker.redPoint = &dot;
    std::vector<bool> told;
    checker.SetRedPointChangeCB([&](bool shown) { told.push_back(shown); });
    button.setActive(true);
    EXPECT_TRUE(checker.HasRedPoint);
    EXPECT_TRUE(dot.activeSelf());
    // What the sign-in popup does after its payout.
    PlayerInfoNew::Instance().ReceiveDailyLandingPayout(1, 0, 0, 0, nullptr);
    RedPointModel::Instance().ChangeRedPointState(RedPointType::DailyReward, false);
    EXPECT_FALSE(dot.activeSelf());
    // One entry, although the dot was also shown on enabling: the callback reports later changes,
    // not the state found at the start.
    EXPECT_EQ(told, std::vector<bool>{false});
    button.setActive(false);
    RedPointModel::Instance().ChangeRedPointState(RedPointType::DailyReward, true);
    EXPECT_EQ(told.size(), 1u) << "a disabled button no longer listens";
}

TEST_F(RedDotTest, ANoticeDotShowsForAnyKindOfItsMask) {
    engine::Engine engine;
    auto& object = engine.createObject("MenuButton");
    auto& dotObject = engine.createObject("Dot", &object);
    auto& widget = object.addComponent<NotificationNew>();
    widget.dots = {engine::Ref<engine::UISprite>(&dotObject.addComponent<engine::UISprite>())};
    // 9 is 1 + 8, a mask of two kinds. The cases below show that either of the registered kinds
    // lights the dot alone.
    widget.ids = {9};
    auto& notices = NotificationsObserverNew::Instance();
    notices.RegisterNotificationAction(&object);
    bool achievement = false;
    bool character = false;
    notices.RegisterUpdateNotificationValue(NotificationTypeNew::AchiementFinished,
                                            [&] { return achievement; });
    notices.RegisterUpdateNotificationValue(NotificationTypeNew::CharacterCanUnlock,
                                            [&] { return character; });
    // The last case repeats the first on purpose: the dot must also go out again after having been
    // lit.
    struct Case {
        bool achievement, character, shown;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        achievement = c.achievement;
        character = c.character;
        // Without arguments the observer asks the registered functions again, which read the two
        // flags through their captured references.
        notices.NotifyNotificationDataChange();
        EXPECT_EQ(widget.dots[0]->enabled(), c.shown) << c.achievement << c.character;
    }
    // This form carries the value with it. The kind is outside the widget's mask, so a true value
    // must leave the dot dark.
    notices.NotifyNotificationDataChange(NotificationTypeNew::TopRunUp, true);
    EXPECT_FALSE(widget.dots[0]->enabled()) << "bit 2 is not in mask 9";
    engine.shutdown();
}

} // namespace
