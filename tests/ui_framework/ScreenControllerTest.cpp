/*
 * Checks the screen controller: its stack of screens, its popup queue, and the background, camera,
 * rewards and tutorial that follow them. The fixture swaps in a temporary asset folder with tiny
 * templates whose screens record the calls they receive, and collects the controller's events in
 * one ordered list. Tests activate screens or popups by name and then compare the stack or queue,
 * those call records and the event list. Screens without an exit tween change at once, while slow
 * exits, game start and resuming need frames to be stepped.
 */
#include "ScreenFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/progression/RewardManagerNew.h"
#include "game/run/RunningNew.h"
#include "game/track/TutorialPanelNew.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

// A screen that notes the calls the controller makes on it.
class CallRecorder : public UIBaseScreenNew {
    ENGINE_COMPONENT(CallRecorder)
    void Show() override {
        // The name is noted before the base call, so anything the base triggers on this screen
        // lands after it in the list.
        calls.push_back("Show");
        UIBaseScreenNew::Show();
    }
    void GainFocus() override {
        calls.push_back("GainFocus");
        UIBaseScreenNew::GainFocus();
    }
    void LooseFocus() override {
        calls.push_back("LooseFocus");
        UIBaseScreenNew::LooseFocus();
    }
    void Hide() override {
        calls.push_back("Hide");
        UIBaseScreenNew::Hide();
    }
    // Grows over the whole life of the screen, and a cached screen is reused. Tests therefore look
    // at the last entry, count entries, or clear the list first.
    std::vector<std::string> calls;
};
// Registered by name, so the JSON templates below can ask for this component.
ENGINE_REGISTER_COMPONENT(CallRecorder);

namespace {

using Stack = std::vector<std::string>;

// The controller over a copy of the shipped assets with small screen and popup
// templates of its own, among them a broken one and one that holds no screen.
struct ScreenControllerTest : ScreenFixture {
    ScreenControllerTest() {
        // The tests write and break templates, so they work on a copy and leave the shipped assets
        // as they are.
        std::filesystem::copy(Resources::root(), assets.path(), std::filesystem::copy_options::recursive);
        for (const char* name :
             {"A", "B", "C", "D", "FrontUI", "IngameUI", "PauseUI", "GameoverUI", "CharacterScreen"}) {
            assets.write(std::string("Prefabs/screens/") + name + ".json", screenTemplate(name));
        }
        for (const char* name : {"P", "Q", "R", "CelebrationPopup", "SaveMePopup"}) {
            assets.write(std::string("Prefabs/popups/") + name + ".json", screenTemplate(name));
        }
        // The JSON stops inside the component array, so parsing fails.
        assets.write("Prefabs/popups/Broken.json", "{\"name\": \"Broken\", \"components\": [");
        // Valid JSON, but with no screen component: loading works and finding the screen does not.
        assets.write("Prefabs/popups/Empty.json", R"({"name": "Empty"})");
        assets.write("Prefabs/screens/Broken.json", "{ not json");
        // The capital S in this folder name is deliberate data. On a case-sensitive file system it
        // is another folder than the one written above.
        assets.write(
            "Prefabs/Screens/TutorialPanelNew.json",
            R"({"name": "TutorialPanelNew", "components": [{"type": "UIPanel"}, {"type": "TutorialPanelNew"}]})");
        assets.write("Prefabs/Screens/NotebookPanel.json",
                     R"({"name": "NotebookPanel", "components": [{"type": "UIPanel"},
                         {"type": "ShopBackgroundScreenNew"}]})");
        // The old root is kept for the destructor. The cache is cleared after the switch, or
        // templates loaded earlier would be served instead of the new ones.
        previousRoot = Resources::root();
        Resources::setRoot(assets.path());
        Resources::clearCache();
        auto& cameraObject = engine.createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        camera = &cameraObject.addComponent<Camera>();
        // The controller is given this camera by hand, so tests can see when the 3D view is
        // switched off.
        controller->mainCamera = camera;
        // The four events go into one list, with the name where there is one, so their order
        // against each other can be compared. Popups raise the changed event too.
        controller->OnChangedScreen.subscribe(
            [this](const std::string& n) { events.push_back("changed:" + n); });
        controller->OnPopupShown.subscribe([this] { events.push_back("shown"); });
        controller->OnPopupClosed.subscribe(
            [this](const std::string& n) { events.push_back("closed:" + n); });
        controller->OnLastPopupClosed.subscribe([this] { events.push_back("last"); });
    }
    // The asset root and the template cache are global, so later tests must get the old root and
    // no templates from the temporary folder.
    ~ScreenControllerTest() override {
        Resources::setRoot(previousRoot);
        Resources::clearCache();
    }

    // A screen with a panel of depth 0 and a child panel of depth 3.
    static std::string screenTemplate(const std::string& name) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "UIPanel"}, {"type": "CallRecorder"}],
                   "children": [{"name": "Inner", "components": [{"type": "UIPanel", "depth": 3}]}]})";
    }

    CallRecorder& cached(const std::string& name) {
        // The cast gives null both for a name that is not loaded and for a screen of another type,
        // so use this just for templates that hold a CallRecorder.
        auto* s = dynamic_cast<CallRecorder*>(controller->GetScreenFromCache(name));
        if (!s) {
            ADD_FAILURE() << name << " is not loaded";
            static CallRecorder* none = &engine.createObject("none").addComponent<CallRecorder>();
            return *none;
        }
        return *s;
    }
    // Gives a loaded screen an exit of 0.25 s.
    void slowExit(const std::string& name) {
        // The screen must have been shown once before this call, because the tween is attached to
        // the loaded object.
        auto& s = cached(name);
        auto& t = s.gameObject().addComponent<TweenScale>();
        t.from = glm::vec3(0.5f);
        t.to = glm::vec3(1);
        t.duration = 0.25f;
        // Disabled so that it does not play by itself; the screen runs it when it hides.
        t.setEnabled(false);
        s.tween = &t;
    }
    void switchAll(const Stack& names) {
        // No frames are stepped between the names, which works because screens without an exit
        // tween change at once.
        for (const auto& n : names) {
            controller->SwitchScreen(n);
        }
    }
    GameNew& makeGame() {
        // The run controller is created before the game. After this helper FrontUI already lies at
        // the bottom of the stack, so tests that compare the whole stack must count it.
        engine.createObject("States").addComponent<RunningNew>();
        game = &engine.createObject("Game").addComponent<GameNew>();
        // The run controller opens the main menu once it is in its top menu.
        stepSeconds(0.1f);
        return *game;
    }
    static std::vector<int> depths(UIBaseScreenNew& s) {
        std::vector<int> out;
        // Inactive panels are included, and the screen's own panel comes before its child, so a
        // fresh screen gives 0 and 3.
        for (auto* p : s.gameObject().getComponentsInChildren<UIPanel>(true)) {
            out.push_back(p->depth());
        }
        return out;
    }

    TempDir assets;
    std::filesystem::path previousRoot;
    Camera* camera = nullptr;
    GameNew* game = nullptr;
    std::vector<std::string> events;
};

// One row of the stack rules: screens activated in order, the one activated last, and the expected
// stack from bottom to top.
struct StackCase {
    Stack before;
    std::string activate;
    Stack after;
};

// The fixture is not itself a parameterised one, so the parameter interface is mixed in here.
struct StackRuleTest : ScreenControllerTest, ::testing::WithParamInterface<StackCase> {};

TEST_P(StackRuleTest, ActivatingAScreen) {
    const StackCase& k = GetParam();
    switchAll(k.before);
    controller->SwitchScreen(k.activate);
    EXPECT_EQ(controller->ScreenStack(), k.after);
    // Looked up after the switch, since the first activation is what loads a screen.
    auto& shown = cached(k.activate);
    EXPECT_TRUE(shown.isActive);
    EXPECT_EQ(events.back(), "changed:" + k.activate);
    // Each screen hides only when another follows it; the activated one shows once more.
    const Stack& all = k.before;
    // With A, B, A before and B activated, B must have been shown 1 + 1 = 2 times. Activating the
    // top screen again also counts as a showing, though the stack does not change.
    const auto shows = std::count(shown.calls.begin(), shown.calls.end(), "Show");
    EXPECT_EQ(shows, std::count(all.begin(), all.end(), k.activate) + 1);
}

// The cases give the rule. The screen already on top leaves the stack alone. One found lower down
// is put on top again, and the entries between its old place and the old top are removed: A, B, C,
// D with B activated loses C and becomes A, B, D, B. With nothing in between, nothing is removed,
// so A, B gives A, B, A.
INSTANTIATE_TEST_SUITE_P(Stack, StackRuleTest,
                         ::testing::Values(StackCase{{}, "A", {"A"}}, StackCase{{"A"}, "A", {"A"}},
                                           StackCase{{"A"}, "B", {"A", "B"}},
                                           StackCase{{"A", "B"}, "A", {"A", "B", "A"}},
                                           StackCase{{"A", "B", "C", "D"}, "B", {"A", "B", "D", "B"}},
                                           StackCase{{"A", "B", "C"}, "C", {"A", "B", "C"}},
                                           StackCase{{"A", "B", "A"}, "B", {"A", "B", "A", "B"}}));

TEST_F(ScreenControllerTest, OnlyTheLaterOfTwoActivationsDuringOneExitRuns) {
    switchAll({"A", "B", "A"});
    // A is on top at this point, so its exit of 0.25 s is what both activations have to wait for.
    slowExit("A");
    events.clear();
    controller->SwitchScreen("B");
    // This request replaces the waiting one. B never comes up, and a single changed event is
    // raised, for C.
    controller->SwitchScreen("C");
    EXPECT_TRUE(events.empty()) << "nothing happens before the exit ends";
    EXPECT_TRUE(cached("A").isActive);
    stepSeconds(0.4f);
    // The 0.4 s just stepped outlast the exit. The stack keeps its three older entries and gains C
    // alone.
    EXPECT_EQ(controller->ScreenStack(), (Stack{"A", "B", "A", "C"}));
    EXPECT_EQ(events, (std::vector<std::string>{"changed:C"}));
    EXPECT_FALSE(cached("B").isActive);
    EXPECT_FALSE(cached("A").isActive);
}

TEST_F(ScreenControllerTest, BackToPreviousShowsTheScreenBeneathWithoutTheEvent) {
    switchAll({"A", "B"});
    // Cleared so that the check below sees just what going back raises, which is nothing;
    // listeners to the changed event do not hear of it.
    events.clear();
    controller->BackToPrevious();
    EXPECT_EQ(controller->ScreenStack(), (Stack{"A"}));
    EXPECT_TRUE(cached("A").isActive);
    EXPECT_FALSE(cached("B").isActive);
    EXPECT_TRUE(events.empty());

    LogCapture log;
    // With one screen left, going back is refused and logged, so the stack never becomes empty.
    controller->BackToPrevious();
    EXPECT_TRUE(log.contains("Tried to remove the only screen in the stack. You dun goofed."));
    EXPECT_EQ(controller->ScreenStack(), (Stack{"A"}));
}

TEST_F(ScreenControllerTest, PushScreenFiltersThePauseAndInRunScreens) {
    makeGame();
    controller->SwitchScreen("IngameUI");
    // While the player is dead the pause screen is refused; clearing the flag lets the same call
    // through.
    game->isDead = true;
    controller->PushScreen("PauseUI");
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
    game->isDead = false;
    controller->PushScreen("PauseUI");
    EXPECT_EQ(controller->GetTopScreenName(), "PauseUI");
    // Pushing the in-run screen over the pause screen is ignored. SwitchScreen does not apply this
    // filter, so it is the way back into the run.
    controller->PushScreen("IngameUI");
    EXPECT_EQ(controller->GetTopScreenName(), "PauseUI");
    controller->SwitchScreen("IngameUI");
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
}

TEST_F(ScreenControllerTest, OpeningAndClosingAPopupRaisesTheEventsInOrder) {
    controller->SwitchScreen("A");
    // Drops the event from showing A, so the lists below hold just the popup's own events.
    events.clear();
    controller->QueuePopup("P");
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "changed:P"}));
    // The screen under the popup loses the focus, which is a separate call from being hidden.
    EXPECT_EQ(cached("A").calls.back(), "LooseFocus");
    EXPECT_FALSE(controller->anchorsActive);
    events.clear();
    controller->ClosePopup();
    // The shown event is raised on closing as well, after the changed event for the screen
    // beneath, so a listener cannot take it as proof that a popup opened. The last-popup event
    // ends the sequence.
    EXPECT_EQ(events, (std::vector<std::string>{"closed:P", "changed:A", "shown", "last"}));
    EXPECT_EQ(cached("A").calls.back(), "GainFocus");
    EXPECT_TRUE(controller->anchorsActive);
    EXPECT_FALSE(cached("P").isActive);
}

TEST_F(ScreenControllerTest, PopupOverPopupSitsAboveItAndGivesTheFocusBack) {
    controller->SwitchScreen("A");
    controller->QueuePopup("P");
    // PushPopup puts the popup at the head and shows it now, whereas QueuePopup adds it at the end
    // to wait its turn.
    controller->PushPopup("Q");
    EXPECT_EQ(controller->PopupQueue(), (Stack{"Q", "P"}));
    auto& p = cached("P");
    auto& q = cached("Q");
    EXPECT_TRUE(p.isActive) << "the old popup stays shown";
    EXPECT_EQ(p.calls.back(), "LooseFocus");
    EXPECT_EQ(q.parentScreen, "P");
    // The highest panel of P has depth 3, so Q starts at 4: its panels at 0 and 3 move to 4 and 7
    // and keep their distance.
    EXPECT_EQ(depths(q), (std::vector<int>{4, 7})) << "one above the old popup's highest panel";

    // Counted before closing, so the check can tell getting the focus back from being shown again.
    const auto pShows = std::count(p.calls.begin(), p.calls.end(), "Show");
    controller->ClosePopup();
    EXPECT_EQ(controller->PopupQueue(), (Stack{"P"}));
    EXPECT_EQ(p.calls.back(), "GainFocus");
    EXPECT_EQ(std::count(p.calls.begin(), p.calls.end(), "Show"), pShows) << "not shown again";
}

TEST_F(ScreenControllerTest, QueueOperations) {
    controller->SwitchScreen("A");
    controller->QueuePopup("P");
    controller->QueuePopup("Q");
    EXPECT_FALSE(controller->GetScreenFromCache("Q")) << "queued behind the shown one, not yet loaded";
    controller->QueuePopupRightAfterCurrentActivePopup("R");
    // R goes in at the second place, straight behind the shown P and ahead of Q, which was queued
    // earlier.
    EXPECT_EQ(controller->PopupQueue(), (Stack{"P", "R", "Q"}));

    // ClosePopup ignores its name: the head closes.
    controller->ClosePopup("Q");
    EXPECT_EQ(controller->PopupQueue(), (Stack{"R", "Q"}));
    EXPECT_TRUE(cached("R").isActive);

    // With this flag set, closing R moves the rest of the queue to the delayed list instead of
    // showing Q.
    controller->doSaveAndDelayRemainingPopups = true;
    controller->ClosePopup();
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    EXPECT_EQ(controller->DelayedPopups(), (Stack{"Q"}));
    // Moves the delayed names back into the queue and empties the delayed list.
    controller->RequeueDelayedPopups();
    EXPECT_EQ(controller->PopupQueue(), (Stack{"Q"}));
    EXPECT_TRUE(controller->DelayedPopups().empty());

    controller->QueueChest();
    // The celebration goes to the head, ahead of Q, although Q is the popup being shown.
    EXPECT_EQ(controller->PopupQueue(), (Stack{"CelebrationPopup", "Q"}));
    EXPECT_FALSE(cached("A").isActive) << "a celebration over an ordinary screen hides it";
    controller->QueueChest();
    // A second chest does not add another celebration while one is queued.
    EXPECT_EQ(controller->PopupQueue().size(), 2u);

    // Close the shown ones up to Q; a queued popup not yet shown is passed over.
    controller->QueuePopup("P");
    // The queue is now CelebrationPopup, Q, P. The first two have been shown and are closed, up to
    // and including Q; P stays.
    controller->CloseActivePopups("Q");
    EXPECT_EQ(controller->PopupQueue(), (Stack{"P"}));
    controller->CloseAllPopups();
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

TEST_F(ScreenControllerTest, CelebrationOverGameOverKeepsTheScreen) {
    controller->SwitchScreen("GameoverUI");
    controller->QueueChest();
    // The game-over screen is the exception to the hiding seen with an ordinary screen.
    EXPECT_TRUE(cached("GameoverUI").isActive);
    EXPECT_TRUE(RewardManagerNew::canShowMultipleQueuedCelebrations);
}

TEST_F(ScreenControllerTest, APopupThatCannotBeShownIsDroppedAndTheQueueGoesOn) {
    controller->SwitchScreen("A");
    // Three ways to fail: JSON that does not parse, a template without a screen, and a name with
    // no template.
    for (const char* bad : {"Broken", "Empty", "Missing"}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        controller->QueuePopup(bad);
        EXPECT_TRUE(controller->IsPopupQueueEmpty());
        // One error for each bad name, and the queue is empty again straight away, so no dead
        // entry blocks the popups that follow.
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.contains(bad));
        controller->QueuePopup("P");
        EXPECT_EQ(controller->GetCurrentPopupName(), "P") << "the queue did not stall";
        // Pushed over a shown popup: the popup beneath gets its focus back.
        cached("P").calls.clear();
        log.clear();
        controller->PushPopup(bad);
        EXPECT_EQ(controller->PopupQueue(), (Stack{"P"}));
        // P receives GainFocus with no LooseFocus before it, because the failed popup never took
        // its place. A screen has to cope with gaining a focus it already had.
        EXPECT_EQ(cached("P").calls, (std::vector<std::string>{"GainFocus"}));
        // The log was cleared after the first failure, so this shows that the same bad name is not
        // reported a second time.
        EXPECT_EQ(log.count(LogLevel::Error), 0u) << "named once";
        // Empties the queue for the next name in the loop.
        controller->ClosePopup();
    }
    EXPECT_EQ(cached("A").calls.back(), "GainFocus");
}

TEST_F(ScreenControllerTest, AScreenThatCannotBeShownLeavesTheStackAsItWas) {
    controller->SwitchScreen("A");
    for (const char* bad : {"Broken", "Missing"}) {
        LogCapture log;
        controller->SwitchScreen(bad);
        // A failed switch adds nothing and does not hide A, so the player is never left without a
        // screen.
        EXPECT_EQ(controller->ScreenStack(), (Stack{"A"}));
        EXPECT_TRUE(cached("A").isActive);
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.contains(bad));
    }
}

TEST_F(ScreenControllerTest, BackgroundAndTheThreeDViewFollowTheScreen) {
    std::vector<std::string> sent;
    // The handler keeps a reference to the local list, so it has to be removed before the test
    // ends.
    SDKManager::Instance().TrackSingleEventHandler = [&sent](const std::string&, const std::string&,
                                                             const Zenpa::SdkValue& value, EventLevel) {
        sent.push_back(value.ToString());
    };
    controller->SwitchScreen("FrontUI");
    EXPECT_TRUE(camera->enabled());
    // Analytics leave one a frame once the SDK is up; here they are sent by hand.
    for (int i = 0; i < 100 && SDKManager::Instance().QueuedEvents() > 0; ++i) {
        SDKManager::Instance().SendNextEvent();
    }
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& e) {
        return e.find("主页UI预制体 加载True") != std::string::npos;
    }));
    SDKManager::Instance().TrackSingleEventHandler = nullptr;
    // The background panel is not loaded for FrontUI; the first screen that needs it brings it in.
    EXPECT_FALSE(controller->GetScreenFromCache("NotebookPanel"));
    controller->SwitchScreen("CharacterScreen");
    ASSERT_TRUE(controller->backgroundScreenNew);
    // The character screen uses the second background and covers the view, so the camera is turned
    // off.
    EXPECT_EQ(ShopBackgroundScreenNew::BackIndex, ShopBackgroundScreenNew::BgType::Bg2);
    EXPECT_TRUE(controller->backgroundScreenNew->isActive);
    EXPECT_FALSE(camera->enabled());
    controller->SwitchScreen("A");
    // Switching to an ordinary screen puts the first background back, using the panel already
    // loaded.
    EXPECT_EQ(ShopBackgroundScreenNew::BackIndex, ShopBackgroundScreenNew::BgType::Bg1);
    controller->SwitchScreen("IngameUI");
    EXPECT_TRUE(camera->enabled());
    // In the run the roles are swapped: the camera draws and the background is hidden.
    EXPECT_FALSE(controller->backgroundScreenNew->isActive);
}

TEST_F(ScreenControllerTest, GameOverRecordsTheRunOnce) {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    // The run is marked as under way so that the check after game over sees the flag being
    // cleared.
    TasksManagerNew::Instance().inRun(true);
    controller->SwitchScreen("IngameUI");
    const int runs = profile.numberOfRuns();
    controller->GameOverTriggered();
    // The repeated call must not count a second run, hence the expected count of runs + 1 and not
    // runs + 2.
    controller->GameOverTriggered();
    EXPECT_EQ(profile.numberOfRuns(), runs + 1);
    EXPECT_FALSE(TasksManagerNew::Instance().inRun());
    EXPECT_EQ(controller->GetTopScreenName(), "GameoverUI");
}

TEST_F(ScreenControllerTest, MainMenuAndTheLeaveRunRoutine) {
    controller->ShowMainMenu();
    EXPECT_EQ(controller->GetTopScreenName(), "FrontUI") << "no loading scene: at once";
    makeGame();
    controller->SwitchScreen("IngameUI");
    // Leaving starts from a paused run, so the check that the pause is lifted means something.
    game->TriggerPause(true);
    controller->GoToMainMenuFromGame();
    EXPECT_FALSE(game->isPaused());
    EXPECT_TRUE(game->IsInTopMenu.Value());
    // The pause and the menu state change within the call, but the screen follows one frame later.
    // Code that leaves the run cannot expect the menu to be on top right after the call.
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
    engine.step(kDt);
    EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
}

TEST_F(ScreenControllerTest, ResumingInTheRunPushesThePauseScreenButNotDuringTheIntro) {
    makeGame();
    int resumed = 0;
    // The event is static and outlives the test, while the callback refers to a local counter. The
    // handle is kept so it can be unsubscribed at the end.
    auto handle = UIScreenControllerNew::OnApplicationResumed().subscribe([&] { ++resumed; });
    controller->SwitchScreen("IngameUI");
    game->IsIntroEnd = false;
    // An application pause of false means the application has resumed; the controller's answer is
    // looked at a frame later.
    engine.sendApplicationPause(false);
    engine.step(kDt);
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
    game->IsIntroEnd = true;
    engine.sendApplicationPause(false);
    engine.step(kDt);
    EXPECT_EQ(controller->GetTopScreenName(), "PauseUI");
    // The resumed event is raised both times. The intro holds back just the pause screen, not the
    // event.
    EXPECT_EQ(resumed, 2);
    UIScreenControllerNew::OnApplicationResumed().unsubscribe(handle);
}

TEST_F(ScreenControllerTest, ResumingUnderTheGameplayPopupDoesNotPushThePauseScreen) {
    LogCapture quiet;
    makeGame();
    game->IsIntroEnd = true;
    controller->SwitchScreen("IngameUI");
    controller->QueuePopup("GamingTestPopup");
    engine.sendApplicationPause(false);
    engine.step(kDt);
    // FrontUI comes from makeGame. No pause screen is added, because the gameplay popup already
    // holds the run paused.
    EXPECT_EQ(controller->ScreenStack(), (Stack{"FrontUI", "IngameUI"}));

    controller->ClosePopup();
    // Lets the popup finish closing, after which the same resume does push the pause screen.
    stepSeconds(0.3f);
    engine.sendApplicationPause(false);
    engine.step(kDt);
    EXPECT_EQ(controller->ScreenStack(), (Stack{"FrontUI", "IngameUI", "PauseUI"}));
}

TEST_F(ScreenControllerTest, UnlocksWaitForTheirCelebrationAndPayoutsReachTheProfile) {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    controller->SwitchScreen("A");
    // The two unlocks are kept as separate rewards, while a single celebration popup is opened for
    // them.
    controller->ShowUnlockAnimationForHelmet(HelmetsBase::HelmType::notset);
    controller->AddUnlockForCharacterToReward(CharactersNew::CharacterType::FrogMan, 1);
    ASSERT_EQ(profile.pendingRewards().size(), 2u) << "two unlocks are two rewards";
    EXPECT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");
    EXPECT_EQ(profile.pendingRewards()[1].characterThemeIndex, 1);

    CelebrationRewardNew coins;
    coins.CelebrationRewardOriginNew = CelebrationRewardOriginNew::ChestNew;
    coins.rewardType = CelebrationRewardTypeNew::coins;
    coins.amount = 250;
    coins.Uid = 7;
    RewardManagerNew::AddRewardToUnlock(coins, true);
    const int before = profile.amountOfCoins();
    controller->PayoutCelebrationReward(coins);
    // Paying out adds the 250 coins and removes that reward, so the pending list falls from three
    // entries back to the two unlocks. The profile is no longer dirty, so the payout has also been
    // saved.
    EXPECT_EQ(profile.amountOfCoins(), before + 250);
    EXPECT_EQ(profile.pendingRewards().size(), 2u);
    EXPECT_FALSE(profile.IsDirty());

    // Everything but chests is paid at once, in order; the chest waits for its opening.
    coins.Uid = 8;
    RewardManagerNew::AddRewardToUnlock(coins, true);
    CelebrationRewardNew keys;
    keys.CelebrationRewardOriginNew = CelebrationRewardOriginNew::ChestMini;
    keys.rewardType = CelebrationRewardTypeNew::keys;
    keys.amount = 3;
    keys.Uid = 9;
    RewardManagerNew::AddRewardToUnlock(keys, true);
    const int keysBefore = profile.amountOfKeys();
    // Four rewards wait here: two unlocks, one chest and one with keys from a mini chest. Three
    // are settled and the one from the chest stays. The mini chest does not count as a chest for
    // this rule.
    RewardManagerNew::PayoutNonChestRewards();
    EXPECT_EQ(profile.amountOfKeys(), keysBefore + 3);
    ASSERT_EQ(profile.pendingRewards().size(), 1u);
    EXPECT_EQ(profile.pendingRewards()[0].CelebrationRewardOriginNew, CelebrationRewardOriginNew::ChestNew);
}

TEST_F(ScreenControllerTest, TheTutorialPanelLoadsOnceAndHighlightsACopy) {
    controller->HideTutorial(); // harmless before the panel is loaded
    // The first call loads and shows the panel, so the cache lookup has to come after it.
    controller->ReadyTutorial();
    auto* panel = dynamic_cast<TutorialPanelNew*>(controller->GetScreenFromCache("TutorialPanelNew"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isActive);
    auto& copy = engine.createObject("PlayCopy", root);
    controller->ShowTutorial(&copy, {0, 0, 0}, 0);
    EXPECT_EQ(panel->Highlighted(), &copy);
    // The second call keeps the loaded panel and clears the highlight, so no reference to the old
    // copy is left in it.
    controller->ReadyTutorial();
    EXPECT_EQ(controller->GetScreenFromCache("TutorialPanelNew"), panel);
    EXPECT_EQ(panel->Highlighted(), nullptr);
    controller->HideTutorial();
    EXPECT_FALSE(panel->isActive);
}

TEST_F(ScreenControllerTest, CollectTextRisesFadesAndGoes) {
    controller->SpawnCollectText({12, 34, 0}, "+5");
    // The root held no other label, so the one found is the collected text.
    auto labels = root->getComponentsInChildren<UILabel>(true);
    ASSERT_EQ(labels.size(), 1u);
    UILabel* label = labels[0];
    EXPECT_EQ(label->text(), "+5");
    EXPECT_FLOAT_EQ(label->color().a, 0);
    // The start height is read before any frame, because the label begins to rise as soon as time
    // passes.
    const float y = label->transform().localPosition().y;
    stepSeconds(0.15f);
    // The text starts invisible and is fully opaque by 0.15 s.
    EXPECT_FLOAT_EQ(label->color().a, 1);
    stepSeconds(1.0f);
    // After 1.15 s in all the label has risen its full 50 units.
    EXPECT_NEAR(label->transform().localPosition().y - y, 50, 0.5f);
    stepSeconds(0.5f);
    // Half a second later the label object is gone, so the label pointer must not be used from
    // here on.
    EXPECT_TRUE(root->getComponentsInChildren<UILabel>(true).empty());
}

} // namespace

TEST_F(ScreenControllerTest, ReturnAndEscapeGoToTheHeadPopupThenToTheTopScreen) {
    auto button = [](const char* name) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "UIHitRect", "size": [80, 80, 0]}, {"type": "UIButton"}]})";
    };
    // The template names its two buttons by their object names, so the children have to be called
    // Ok and Close.
    auto keyed = [&](const char* name) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "UIPanel"}, {"type": "CallRecorder", "mainButton": "Ok",
                   "backButton": "Close"}], "children": [)" +
               button("Ok") + "," + button("Close") + "]}";
    };
    assets.write("Prefabs/screens/Keyed.json", keyed("Keyed"));
    assets.write("Prefabs/popups/KeyedPopup.json", keyed("KeyedPopup"));
    // These templates are written after the fixture's own setup, so the cache is cleared once more
    // before they are loaded.
    Resources::clearCache();
    auto& input = engine.addSystem<InputSystem>();
    std::vector<std::string> presses;
    // Down and up get a frame each, so that the input system sees a full press and the next press
    // counts as a new one.
    auto press = [&](KeyCode key) {
        input.keyEvent(key, true);
        engine.step(kDt);
        input.keyEvent(key, false);
        engine.step(kDt);
    };
    // Call this after the screen has been shown, since the buttons exist only once it is loaded.
    // The callback copies the screen and button names and so does not depend on this call's
    // variables.
    auto listen = [&](const std::string& screen) {
        auto* s = controller->GetScreenFromCache(screen);
        ASSERT_NE(s, nullptr) << screen;
        for (const char* b : {"Ok", "Close"}) {
            s->gameObject().findChild(b)->getComponent<UIButton>()->clicked.subscribe(
                [&presses, screen, b] { presses.push_back(screen + "/" + b); });
        }
    };
    controller->SwitchScreen("Keyed");
    // Gives the screen time to settle before its buttons are expected to answer keys.
    stepSeconds(1);
    listen("Keyed");
    press(KeyCode::Return);
    controller->PushPopup("KeyedPopup");
    stepSeconds(1);
    listen("KeyedPopup");
    // The keyed screen is still on top of the screen stack, yet the key goes to the popup. Escape
    // presses the back button, Return the main one.
    press(KeyCode::Escape);
    press(KeyCode::Return);
    // A hidden button is not pressed.
    controller->GetTopPopup()->gameObject().findChild("Close")->setActive(false);
    // With its back button hidden the popup still takes the key: nothing is pressed, and the
    // screen beneath does not get it either. That is why the list holds three entries and no
    // Keyed/Close.
    press(KeyCode::Escape);
    EXPECT_EQ(presses, (std::vector<std::string>{"Keyed/Ok", "KeyedPopup/Close", "KeyedPopup/Ok"}));
}
