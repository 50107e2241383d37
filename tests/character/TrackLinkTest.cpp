#include "game/run/GameStatsNew.h"
#include "game/track/GemPickupNew.h"
#include "game/track/TrackObjectNew.h"
#include "tests/character/RunnerFixture.h"

// A gem the runner runs into is picked up once, through the runner.
TEST_F(RunnerFixture, TouchedPickupIsHandedToThePickup) {
    const int gems = GameStatsNew::Instance().saveMeSymbolPickup();
    auto& box = obstacle("gem", {-2, 0, 30}, {2, 4, 34}, "Untagged", "Default", true);
    box.gameObject().addComponent<TrackObjectNew>();
    auto& gem = box.gameObject().addComponent<GemPickupNew>();
    engine.step(dt);
    gem.OnActivate();
    speed = 100;
    startStepping();
    stepFor(0.6f);
    EXPECT_EQ(GameStatsNew::Instance().saveMeSymbolPickup(), gems + 1) << "the gem counts into the run";
    EXPECT_FALSE(gem.canPickup);
    // The track reads this runner.
    EXPECT_EQ(CharacterNew::Instance(), character);
    EXPECT_FLOAT_EQ(CharacterNew::CurrentZ(), character->z);
}
