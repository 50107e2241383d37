/*
 * Checks what pickups, a coin trail, a moving board and a trigger zone do once their track object
 * is activated. Each test builds its own objects in the fixture's engine, fires the event by hand
 * or steps frames, then reads the result from shared singletons such as the run statistics, the
 * profile and the coin pool. Activation comes first throughout, since it stands for the piece
 * being laid.
 */
#include "TrackFixture.h"
#include "engine/io/PersistentData.h"
#include "game/core/OnTriggerObjectNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/GameNew.h"
#include "game/track/ChestPickupNew.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/GemPickupNew.h"
#include "game/track/InAirCoinsManagerNew.h"
#include "game/track/TrackObjectNew.h"
#include "game/track/TriggerOAnimationNew.h"
#include "game/track/WaterBoardNew.h"
#include "support/TempDir.h"

namespace {

class PickupsTest : public TrackFixture {};

TEST_F(PickupsTest, ChestSetsTheBitOfTheLastForcedChest) {
    auto& track = makeTrack();
    addPiece(track, 100);
    auto& ctrl = begin();
    auto& object = engine.createObject("Chest");
    auto& chest = object.addComponent<ChestPickupNew>();
    object.getComponent<TrackObjectNew>()->Activate();
    ctrl.nextChestIndex = 3;
    chest.NotifyPickup(nullptr);
    chest.NotifyPickup(nullptr);
    // With nextChestIndex at 3 the last forced chest has index 2, so its bit is 1 << 2 = 4. The
    // second pickup must leave the value at 4; adding instead of setting would give 8.
    EXPECT_EQ(GameStatsNew::Instance().chestPickups(), 4);
}

TEST_F(PickupsTest, GemGivesOneKeyPerLaying) {
    TempDir dir;
    engine::PersistentData::setPath(dir.path());
    PlayerInfoNew::ResetInstance();
    const int before = PlayerInfoNew::Instance().amountOfKeys();
    auto keysGiven = [&] { return PlayerInfoNew::Instance().amountOfKeys() - before; };
    auto& object = engine.createObject("Gem");
    auto& gem = object.addComponent<GemPickupNew>();
    auto* hook = object.getComponent<TrackObjectNew>();
    hook->Activate();
    for (int i = 0; i < 3; ++i) {
        gem.NotifyPickup(nullptr);
    }
    EXPECT_EQ(keysGiven(), 1);
    // Deactivate and Activate stand for laying the piece again, which allows the gem to give one
    // more key.
    hook->Deactivate();
    hook->Activate();
    gem.NotifyPickup(nullptr);
    EXPECT_EQ(keysGiven(), 2);
    EXPECT_EQ(GameStatsNew::Instance().saveMeSymbolPickup(), 2);
    // The local folder is removed when the body ends, before TearDown runs, so the profile and the
    // path are let go here.
    PlayerInfoNew::ResetInstance();
    engine::PersistentData::resetPath();
}

TEST_F(PickupsTest, FlypackTrailPlacesOneCoinPerFrame) {
    auto& track = makeTrack();
    addPiece(track, 100);
    begin();
    auto& trail = InAirCoinsManagerNew::Instance();
    trail.Spawn(1000, 600, 90);
    EXPECT_EQ(trail.coins.size(), 1u);
    engine.stepFrames(25, kDt);
    // Spawn places the first coin itself, and 25 more frames at one each would make 26. A count of
    // 20 therefore also shows that the trail ends.
    ASSERT_EQ(trail.coins.size(), 20u);
    for (auto& c : trail.coins) {
        float x = c->transform().position().x;
        EXPECT_TRUE(x >= -20.01f && x <= 20.01f) << "over the lanes, between them while changing: " << x;
        EXPECT_FLOAT_EQ(c->transform().position().y, 90);
    }
    trail.ReleaseCoins();
    EXPECT_EQ(CoinPoolNew::Instance().numberOfActiveCoins, 0);
}

TEST_F(PickupsTest, WaterBoardReportsTheLaneOfItsBoard) {
    struct Case {
        float x;
        int lane;
    };
    // The nearest lane centre wins: 12 is 8 away from 20 but 12 away from 0, hence lane 2.
    for (Case c : {Case{-20, 0}, Case{0, 1}, Case{12, 2}}) {
        EXPECT_EQ(WaterBoardNew::LaneOf(c.x), c.lane) << c.x;
    }
    auto& object = engine.createObject("Board");
    object.transform().setPosition({-20, 0, 500});
    auto& board = object.addComponent<WaterBoardNew>();
    board.MoveZ = 100;
    object.getComponent<TrackObjectNew>()->Activate();
    int on = -1;
    int off = -1;
    auto a = WaterBoardNew::GetOnWaterBoard.subscribe([&](int lane) { on = lane; });
    auto b = WaterBoardNew::GetOffWaterBoard.subscribe([&](int lane) { off = lane; });
    runnerAt(480);
    EXPECT_TRUE(board.BeTouched());
    EXPECT_EQ(on, 0);
    // 590 is 110 past the touch at 480, more than the 100 of MoveZ.
    runnerAt(590);
    engine.step(kDt);
    EXPECT_EQ(off, 0) << "the board reached its end";
    // The events are static and the handlers hold references to locals of this test, so a handler
    // left behind would write to dead variables.
    WaterBoardNew::GetOnWaterBoard.unsubscribe(a);
    WaterBoardNew::GetOffWaterBoard.unsubscribe(b);
}

TEST_F(PickupsTest, TriggerZoneLiesIntervalSecondsOfRunningAhead) {
    struct Case {
        float speed;
        float z;
    };
    // Without a run controller the zone lies as far as the slowest run would go.
    for (Case c : {Case{0, -150}, Case{20, -30}}) {
        // The Game object stays in the engine for later rounds, so the case without it has to come
        // first.
        if (c.speed > 0) {
            engine.createObject("Game").addComponent<GameNew>().currentSpeed = c.speed;
        }
        // Created inactive, so that interval and onTrigger are set before the component wakes. The
        // zone then lies at minus interval times speed: 1.5 * 20 gives -30.
        auto& object = engine.createObjectIn(engine.activeScene(), "Statue", nullptr, false);
        auto& zone = engine.createObjectIn(engine.activeScene(), "Zone", &object);
        auto& t = object.addComponent<TriggerOAnimationNew>();
        t.interval = 1.5f;
        t.onTrigger = &zone.addComponent<OnTriggerObjectNew>();
        object.setActive(true);
        object.getComponent<TrackObjectNew>()->Activate();
        EXPECT_FLOAT_EQ(zone.transform().localPosition().z, c.z) << "speed " << c.speed;
    }
}

} // namespace
