// A run started from the shipped menu: the stage's actors leave their idle loops, the
// guard's arrival starts the chase, and the player's arrival in a later frame ends the intro.
#include "ShippedRunFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/screens/CreateCharacterNew.h"
#include "game/screens/IdelNew.h"
#include "game/screens/PointListNew.h"
#include "game/screens/PointNew.h"
#include "game/screens/PointsManagerNew.h"
#include "game/screens/TopMenuAnimationsNew.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MenuStageRunStartTest : public ShippedRunFixture {
protected:
    void SetUp() override {
        loadScenes();
        // Past the menu's opening camera pan, with the stage playing its idle scenes.
        engine.stepFrames(300, kDt);
    }
};

TEST_F(MenuStageRunStartTest, TheStageRunnersArrivalEndsTheIntroInALaterFrame) {
    ASSERT_TRUE(game->IsInTopMenu.Value());
    TopMenuAnimationsNew* stage = TopMenuAnimationsNew::Instance();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->player && stage->enemy);
    PointsManagerNew& player = *stage->player;
    PointsManagerNew& guard = *stage->enemy;
    ASSERT_TRUE(player.enabled());
    ASSERT_TRUE(guard.enabled());
    ASSERT_NE(player.list->CurrentPoint(), nullptr);
    EXPECT_EQ(player.list->CurrentPoint()->group % 2, 0) << "the player idles in a loop";

    std::uint64_t playerStopFrame = 0, guardStopFrame = 0, startedFrame = 0;
    player.onStop.subscribe([&] { playerStopFrame = engine::Time::frameCount(); });
    guard.onStop.subscribe([&] { guardStopFrame = engine::Time::frameCount(); });
    game->OnGameStarted.subscribe([&] { startedFrame = engine::Time::frameCount(); });
    const std::uint64_t runFrame = engine::Time::frameCount();
    startRun();

    EXPECT_EQ(guardStopFrame, runFrame) << "the guard has no way to walk: it arrives as the run starts";
    EXPECT_GT(playerStopFrame, runFrame);
    EXPECT_EQ(startedFrame, playerStopFrame) << "the intro ends with the player's arrival";
    EXPECT_FALSE(player.enabled());
    EXPECT_EQ(player.list->CurrentId(), PointListNew::kFinished);

    // Back at the menu after the run, the stage plays its loops again.
    game->StartTopMenu();
    engine.step(kDt);
    EXPECT_TRUE(player.enabled());
    EXPECT_TRUE(guard.enabled());
}

// A stage walker that, a moment after it starts, shows a character other than the
// player's own, then idles.
PointsManagerNew& makeCharacterWalker(engine::Engine& engine) {
    auto& points = engine.createObject("CharacterPoints");
    auto& list = points.addComponent<PointListNew>();
    auto& before = engine.createObject("00", &points).addComponent<IdelNew>();
    before.minInterval = before.maxInterval = 0.1f;
    auto& show = engine.createObject("01", &points).addComponent<CreateCharacterNew>();
    show.characterName = {"WoodMan", "FrogMan", "MissCup"};
    show.characterThemeId = {0, 0, 0};
    auto& after = engine.createObject("02", &points).addComponent<IdelNew>();
    after.group = 2;
    after.minInterval = after.maxInterval = 100;
    for (PointNew* p : std::initializer_list<PointNew*>{&before, &show, &after}) {
        list.wayPoints.emplace_back(p);
    }
    auto& walker = engine.createObject("CharacterWalker").addComponent<PointsManagerNew>();
    walker.list = engine::Ref<PointListNew>(&list);
    return walker;
}

TEST_F(MenuStageRunStartTest, AStageShowsEachOtherCharacterOnceUntilAWalkerStartsAgain) {
    ASSERT_EQ(PlayerInfoNew::Instance().currentCharacter(), 0) << "the player runs as WoodMan";
    std::vector<PointsManagerNew*> walkers;
    for (int i = 0; i < 3; ++i) {
        walkers.push_back(&makeCharacterWalker(engine));
    }
    engine.step(kDt);
    for (PointsManagerNew* walker : walkers) {
        walker->Play();
    }
    engine.stepFrames(20, kDt);
    ASSERT_TRUE(walkers[0]->thing && walkers[1]->thing);
    EXPECT_EQ(walkers[0]->thing->parent(), &walkers[0]->gameObject());
    auto shown = PointsManagerNew::hasShowedModels;
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"FrogMan", "MissCup"}));
    // Every other character is on the stage: the third walker shows none and walks on.
    EXPECT_FALSE(walkers[2]->thing);
    EXPECT_EQ(walkers[2]->list->CurrentId(), 2);

    // A start forgets what was shown.
    walkers[2]->Play();
    engine.stepFrames(20, kDt);
    EXPECT_TRUE(walkers[2]->thing);
    EXPECT_EQ(PointsManagerNew::hasShowedModels.size(), 1u);
}

} // namespace
