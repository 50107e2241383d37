/*
 * Checks how the screen tool maps names to types, which screens raise show, hide and custom
 * events, and what happens when a video or a template is not available. Most tests listen to
 * events of the tool or the controller, or capture the log, then act through a screen or the tool
 * and compare what was noted. Results are read straight after each call without stepping the
 * engine, so the calls must take effect at once.
 */
#include "ScreenFixture.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using UIScreenExtend::UIScreenTool;

namespace {

using ScreenToolTest = ScreenFixture;

// A plain TEST is enough, since the functions called are static and need no engine. Case is folded
// but spaces are not trimmed, so "FrontUI " with its trailing space maps to None, as an unlisted
// name does.
TEST(ScreenToolNames, ToUIScreenTypeIgnoresCaseAndKnowsOnlyTheListedNames) {
    struct Case {
        const char* name;
        UIScreenType type;
    };
    for (Case c :
         {Case{"frontui", UIScreenType::FrontUI}, Case{"FrontUI", UIScreenType::FrontUI},
          Case{"TASK_POPUP", UIScreenType::Task_popup}, Case{"ChallengePopup", UIScreenType::ChallengePopup},
          Case{"HelmScreenNew", UIScreenType::None}, Case{"", UIScreenType::None},
          Case{"FrontUI ", UIScreenType::None}}) {
        EXPECT_EQ(UIScreenTool::ToUIScreenType(c.name), c.type) << '"' << c.name << '"';
    }
    EXPECT_EQ(UIScreenTool::NameOf(UIScreenType::GamingTestPopup), "GamingTestPopup");
}

TEST_F(ScreenToolTest, ShowEventsOnlyForTheNineScreens) {
    auto& tool = UIScreenTool::Instance();
    std::vector<UIScreenType> shown, hidden;
    tool.ScreenShowEvent.subscribe([&](UIScreenType t) { shown.push_back(t); });
    tool.ScreenHideEvent.subscribe([&](UIScreenType t) { hidden.push_back(t); });
    std::vector<std::pair<UIScreenType, int>> custom;
    tool.CustomLifeEvent.subscribe([&](UIScreenType t, int i) { custom.emplace_back(t, i); });

    auto& character = screen("CharacterScreen", UIScreenType::CharacterScreen);
    auto& front = screen("FrontUI", UIScreenType::FrontUI);
    // The character screen is a real type outside the nine, so neither its showing nor its custom
    // step may reach the subscribers.
    character.Show();
    character.TriggerCustomLife(3);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(custom.empty());
    front.Show();
    front.Show(); // again while already on top
    front.TriggerCustomLife(0);
    front.TryHide();
    // Two entries, because showing a screen that is already on top raises the event again, while
    // the single hide gives one.
    EXPECT_EQ(shown, (std::vector<UIScreenType>{UIScreenType::FrontUI, UIScreenType::FrontUI}));
    EXPECT_EQ(hidden, (std::vector<UIScreenType>{UIScreenType::FrontUI}));
    EXPECT_EQ(custom, (std::vector<std::pair<UIScreenType, int>>{{UIScreenType::FrontUI, 0}}));

    int expected = 0;
    // Counts over the numeric values from 0 up to ChallengePopup; a type with a higher value would
    // be missed until this bound is moved.
    for (int v = 0; v <= static_cast<int>(UIScreenType::ChallengePopup); ++v) {
        expected += tool.NeedsEvent(static_cast<UIScreenType>(v)) ? 1 : 0;
    }
    EXPECT_EQ(expected, 9);
}

TEST_F(ScreenToolTest, AVideoAskedForWithoutAFailureCallbackShowsATipWhenItFails) {
    engine::LogCapture quiet;
    auto& tool = UIScreenTool::Instance();
    int succeeded = 0, failed = 0;
    tool.TriggerAd(
        AdType::RewardedVideo, [&] { ++succeeded; }, [&] { ++failed; });
    // The failure callback has already run when TriggerAd returns, and no tip is queued next to
    // it.
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(controller->IsPopupQueueEmpty()) << "the caller handles its own failure";

    // The tip has no template here: asking for it is seen as a popup activation.
    int activations = 0;
    controller->OnPopupShown.subscribe([&] { ++activations; });
    tool.TriggerAd(
        AdType::RewardedVideo, [&] { ++succeeded; }, nullptr);
    // The activation is counted although the template is missing, so the event tells that a popup
    // was asked for, not that one is visible.
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(quiet.contains("Popup prefab not found: TipPopup"));
    EXPECT_EQ(succeeded, 0);

    // Through the base screen too.
    screen("Shop").TriggerVideoAd([&] { ++succeeded; }, nullptr);
    // The counter is not reset in between, so 2 means exactly one more tip.
    EXPECT_EQ(activations, 2);
}

TEST_F(ScreenToolTest, MissingTemplatesAreLoggedAndDropped) {
    engine::LogCapture log;
    // A popup asked for as a screen and a screen as a popup: neither folder holds them.
    UIScreenTool::Instance().SwitchScreen(UIScreenType::SaveMePopup);
    UIScreenTool::Instance().QueuePopup(UIScreenType::FrontUI);
    EXPECT_TRUE(controller->ScreenStack().empty());
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    // The failed switch leaves no screen behind for a later lookup to find.
    EXPECT_EQ(UIScreenTool::Instance().GetScreenByType(UIScreenType::SaveMePopup), nullptr);
    EXPECT_TRUE(log.contains("Screen prefab not found: SaveMePopup"));
    EXPECT_TRUE(log.contains("Popup prefab not found: FrontUI"));
}

} // namespace
