// The mission popup as a player sees it over the main menu, drawn off-screen at a phone's
// upright size and at a desktop window's: first the three rows, then the wait panel that
// replaces them between two sets. Set RUNNER_SHOT_DIR to keep the pictures.
#include "engine/core/Clock.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/TaskListNew.h"
#include "game/progression/TasksDataNew.h"
#include "support/OffscreenLook.h"
#include "support/OffscreenRender.h"
#include "support/StubPopups.h"
#include "ui_framework/ScreenFixture.h"

#include <cstdlib>
#include <fstream>

namespace {

struct Look {
    int width;
    int height;
};

class MissionPopupLookTest : public ScreenFixture, public ::testing::WithParamInterface<Look> {
protected:
    StubPopups stubs{"TipPopup"};
    ~MissionPopupLookTest() override {
        TasksManagerNew::ResetInstance();
        TasksDataNew::Reset();
        AchievementsNew::Reset();
        engine::Clock::useSystem();
    }

    void shoot(const test_support::OffscreenLook& screen, const std::string& what) {
        auto image = screen.shot(what);
        ASSERT_NE(image, nullptr);
        const Look look = GetParam();
        // 160 of the interface's 1280 units above the centre lies the first row's cream
        // panel, or the wait panel's; a corner shows the dimmed backdrop.
        const engine::Color row = image->getPixel(look.width / 2, look.height / 2 + 150 * look.height / 1280);
        EXPECT_GT(row.r, 0.6f) << what;
        EXPECT_GT(row.g, 0.6f) << what;
        EXPECT_LT(image->getPixel(2, 2).g, 0.3f) << what;
    }
};

TEST_P(MissionPopupLookTest, TheRowsAndTheWaitPanelAreDrawn) {
    const Look look = GetParam();
    test_support::OffscreenLook screen(engine, look.width, look.height, engine::Color(0.2f, 0.45f, 0.3f));
    ASSERT_NE(screen.render(), nullptr) << screen.error();

    // Over the main menu, where rewards are claimed and missions skipped.
    std::ofstream(engine::Resources::root() / "prefabs" / "screens" / "FrontUI.json")
        << R"({"name": "FrontUI", "components": [{"type": "UIPanel"}, {"type": "UIBaseScreenNew"}]})";
    engine::Resources::clearCache();
    controller->SwitchScreen("FrontUI");
    engine::Clock::setFake(1'800'000'000'000'000);
    TasksDataNew::LoadFiles();
    AchievementsNew::LoadFile();
    LevelExpManagerNew::LoadFile();
    TasksManagerNew::ResetInstance();
    auto& profile = PlayerInfoNew::Instance();
    profile.InitCurrentTaskSet(0, TasksManagerNew::kTasksPerSet, true);
    profile.SetCurrentTaskProgress(1, TasksManagerNew::Instance().GetTaskInfo(1).task.aim);
    controller->PushPopup("Task_popup");
    engine.stepFrames(20, kDt);
    shoot(screen, "missions");

    for (int slot = 0; slot < TasksManagerNew::kTasksPerSet; ++slot) {
        profile.SetCurrentTaskReward(slot, true);
    }
    LevelExpManagerNew::Instance().SetNewTime();
    auto* list = controller->GetTopPopup()->gameObject().getComponentInChildren<TaskListNew>();
    ASSERT_NE(list, nullptr);
    list->Show();
    engine.stepFrames(5, kDt);
    shoot(screen, "missions_wait");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MissionPopupLookTest, ::testing::Values(Look{540, 960}, Look{1280, 720}),
                         [](const ::testing::TestParamInfo<Look>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace
