/*
 * Puts tagged boxes in the runner's way and checks how a contact is classified, which events it
 * raises and in what order, and what state it leaves behind. Most tests hand the box straight to
 * the runner's enter and exit callbacks, so the outcome depends on geometry, tag and state alone;
 * two near the end step the engine and let the contact come about by itself. Fixture values such
 * as the speed, the in-game flag and the flypack flag are shared with the runner, and tests change
 * them between calls to reach another outcome.
 */
#include "tests/character/RunnerFixture.h"

#include <string>
#include <vector>

using CB = CharacterBase;

namespace {

// One placement of runner and box, with the class expected on each axis. The text is printed when
// a check fails, to tell the rows apart.
struct ImpactCase {
    const char* what;
    glm::vec3 runnerFeet;
    glm::vec3 min;
    glm::vec3 max;
    CB::ImpactX x;
    CB::ImpactY y;
    CB::ImpactZ z;
};

} // namespace

// The runner's trigger box spans x ± 3 and y 0..12 around its feet.
TEST_F(RunnerFixture, ImpactClassification) {
    using X = CB::ImpactX;
    using Y = CB::ImpactY;
    using Z = CB::ImpactZ;
    // Along z, boxes 100 long read Before when the runner is 5 past their front, Middle at 20 and
    // After at 90. A box 20 long is split at its centre: -12..8 is centred at -2, behind the
    // runner, so After; -8..12 is centred at 2, so Before. In height, a top at 6 is still Lower
    // and a bottom at 8 is Upper. The odd row is the narrow one: at x = -2 the runner spans -5..1
    // and covers the left part of -4..4, yet Right is expected.
    const ImpactCase cases[] = {
        {"left edge of a wide obstacle",
         {-10, 0, 0},
         {-10, 0, -20},
         {10, 12, 80},
         X::Left,
         Y::Middle,
         Z::Middle},
        {"centre of a wide obstacle",
         {0, 0, 0},
         {-10, 0, -20},
         {10, 12, 80},
         X::Middle,
         Y::Middle,
         Z::Middle},
        {"right edge of a wide obstacle",
         {10, 0, 0},
         {-10, 0, -20},
         {10, 12, 80},
         X::Right,
         Y::Middle,
         Z::Middle},
        {"narrow obstacle, far left", {-4, 0, 0}, {-4, 0, -20}, {4, 12, 80}, X::Left, Y::Middle, Z::Middle},
        {"narrow obstacle, left part counts right",
         {-2, 0, 0},
         {-4, 0, -20},
         {4, 12, 80},
         X::Right,
         Y::Middle,
         Z::Middle},
        {"low barrier", {0, 0, 0}, {-10, 0, 2}, {10, 2, 102}, X::Middle, Y::Lower, Z::Before},
        {"knee-high barrier", {0, 0, 0}, {-10, 0, -5}, {10, 6, 95}, X::Middle, Y::Lower, Z::Before},
        {"overhead bar", {0, 0, 0}, {-10, 8, -5}, {10, 20, 95}, X::Middle, Y::Upper, Z::Before},
        {"near the rear of a long train",
         {0, 0, 0},
         {-10, 0, -90},
         {10, 12, 10},
         X::Middle,
         Y::Middle,
         Z::After},
        {"rear half of a short box", {0, 0, 0}, {-10, 0, -12}, {10, 12, 8}, X::Middle, Y::Middle, Z::After},
        {"front half of a short box", {0, 0, 0}, {-10, 0, -8}, {10, 12, 12}, X::Middle, Y::Middle, Z::Before},
    };
    for (const auto& c : cases) {
        character->transform().setPosition(c.runnerFeet);
        auto& box = obstacle("box", c.min, c.max, "HitBarrier");
        EXPECT_EQ(character->GetImpactX(box), c.x) << c.what;
        EXPECT_EQ(character->GetImpactY(box), c.y) << c.what;
        EXPECT_EQ(character->GetImpactZ(box), c.z) << c.what;
        // Removed at once, so the runner of the next case meets only its own box.
        engine.destroyImmediate(box.gameObject());
    }
}

namespace {

// Records the runner's events in the order they are raised.
struct EventLog {
    std::vector<std::string> lines;
    // The handlers hold a pointer to this log and are not unsubscribed by it, so the log has to
    // stay where it was built for as long as the runner may raise these events.
    explicit EventLog(CharacterNew& c) {
        c.OnStumble.subscribe([this](CB::StumbleType, CB::StumbleHorizontalHit h, CB::StumbleVerticalHit v,
                                     const std::string&) {
            // The enum values are written as plain numbers, horizontal hit first: "stumble 2/1" is
            // horizontal value 2 and vertical value 1. The stumble type and the text argument are
            // left out of the line.
            lines.push_back("stumble " + std::to_string(static_cast<int>(h)) + "/" +
                            std::to_string(static_cast<int>(v)));
        });
        c.OnCriticalHit.subscribe([this](CB::CriticalHitType t) {
            lines.push_back("critical " + std::to_string(static_cast<int>(t)));
        });
        c.OnHitByTrain.subscribe([this] { lines.push_back("train"); });
        c.OnJumpIfHitByTrain.subscribe([this] { lines.push_back("board"); });
        c.OnFallIntoWater.subscribe([this] { lines.push_back("water"); });
    }
};

} // namespace

TEST_F(RunnerFixture, HeadOnHitsAndTheirEvents) {
    struct Case {
        const char* what;
        const char* tag;
        glm::vec3 min;
        glm::vec3 max;
        std::vector<std::string> expected;
    };
    // The first three rows share one box and differ only in the tag, so the tag alone decides the
    // events: a moving train replaces the stumble with its own event, and a tag without a rule of
    // its own still ends in a critical hit. The last row keeps the first row's tag but is only 2
    // high, which leaves a stumble and no critical hit. The lists are compared whole, so order
    // counts.
    const Case cases[] = {
        {"crash into a barrier", "HitBarrier", {-10, 0, 2}, {10, 12, 102}, {"stumble 2/1", "critical 1"}},
        {"moving train", "HitMovingTrain", {-10, 0, 2}, {10, 12, 102}, {"train", "critical 2"}},
        {"unknown tag", "Wall", {-10, 0, 2}, {10, 12, 102}, {"stumble 2/1", "critical 9"}},
        {"low obstacle hops", "HitBarrier", {-10, 0, 2}, {10, 2, 102}, {"stumble 2/2"}},
    };
    for (const auto& c : cases) {
        EventLog log(*character);
        character->verticalSpeed = 0;
        auto& box = obstacle("box", c.min, c.max, c.tag);
        character->OnCharacterColliderEnter(box);
        EXPECT_EQ(log.lines, c.expected) << c.what;
        engine.destroyImmediate(box.gameObject());
        // The next case builds a new log; without clearing, this one's handlers would stay
        // subscribed to these events beside it.
        character->OnStumble.clear();
        character->OnCriticalHit.clear();
        character->OnHitByTrain.clear();
        // Ends the stumbling state, so that each case begins with a runner that is not stumbling
        // already.
        character->StopStumble();
    }
}

TEST_F(RunnerFixture, LowObstacleHopsWithHeightEight) {
    auto& box = obstacle("box", {-10, 0, 2}, {10, 2, 102}, "HitBarrier");
    character->OnCharacterColliderEnter(box);
    // Take-off speed for a height h under gravity g is sqrt(2 * g * h); with h = 8 and g = 200
    // that is sqrt(3200), about 56.6.
    EXPECT_NEAR(character->verticalSpeed, std::sqrt(16 * 200.0f), 1e-3f);
}

TEST_F(RunnerFixture, WaterWithAHoverboardIsSavedButStillCritical) {
    bool board = true;
    // The callback reads the local flag by reference, so switching the flag changes the answer for
    // the second contact without setting the callback again.
    CharacterNeighboursNew::Current().hoverboardActive = [&] { return board; };
    EventLog log(*character);
    auto& water = obstacle("water", {-10, 0, -5}, {10, 1, 95}, "FallIntoWater", "Obstacle", true);
    character->OnCharacterColliderEnter(water);
    board = false;
    character->OnCharacterColliderEnter(water);
    // The board changes only the first event of each pair; critical hit 3 follows in both.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"board", "critical 3", "water", "critical 3"}));
}

TEST_F(RunnerFixture, SideClipWhileChangingLaneBouncesBack) {
    // Moving right from lane 1 into a box that covers lane 2 from its middle on.
    character->ChangeTrack(+1, 0.5f);
    // Half of the 0.5 s change puts the runner at about x = 10, spanning 7..13, so it overlaps the
    // box from x = 9 on. The box runs from 40 behind to 60 ahead, which makes this a hit on its
    // side and not on its front: a stumble without a critical hit.
    stepFor(0.25f);
    EventLog log(*character);
    auto& box = obstacle("box", {9, 0, -40}, {40, 12, 60}, "HitBarrier");
    character->OnCharacterColliderEnter(box);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"stumble 0/1"}));
    // The contact turns the movement round at once; the lane index is checked only after the way
    // back has had time to finish.
    EXPECT_EQ(character->trackMovement, -1);
    stepFor(0.6f);
    EXPECT_EQ(character->trackIndex, 1);
}

TEST_F(RunnerFixture, SecondStumbleWithinTheDecayTimeFindsTheRunnerStumbling) {
    std::vector<bool> seen;
    // The state is read inside the handler. The first stumble reports false there, so the event is
    // raised before the runner counts as stumbling, and a listener can tell a first stumble from a
    // repeated one.
    character->OnStumble.subscribe(
        [&](auto, auto, auto, const std::string&) { seen.push_back(character->IsStumbling()); });
    auto stumble = [&] {
        character->HandleStumble(CB::StumbleType::Normal, CB::StumbleHorizontalHit::Center,
                                 CB::StumbleVerticalHit::Middle, "x");
    };
    stumble();
    stepFor(1.0f);
    stumble();
    // The first stumble's decay ends the stumbling state 5 s after it began.
    stepFor(4.2f);
    EXPECT_FALSE(character->IsStumbling());
    stumble();
    // With the flypack on, the fourth call raises no event: four stumbles leave three entries.
    flypack = true;
    stumble();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST_F(RunnerFixture, StumbleBringsTheGuardNearAndItsDecaySendsItBack) {
    EXPECT_FALSE(guard->closeToCharacter);
    character->HandleStumble(CB::StumbleType::Normal, CB::StumbleHorizontalHit::Center,
                             CB::StumbleVerticalHit::Middle, "x");
    EXPECT_TRUE(guard->closeToCharacter);
    // The controller's own routine stops (a lane change) leave the decay running.
    character->ChangeTrack(-1, 0.2f);
    // Just past the 5 s decay, which has to survive the lane change above for both flags to drop.
    stepFor(5.1f);
    EXPECT_FALSE(character->IsStumbling());
    EXPECT_FALSE(guard->closeToCharacter);
}

TEST_F(RunnerFixture, ZonesAndBarrierTriggers) {
    int passed = 0;
    int rollGuard = 0;
    character->OnPassedObstacle.subscribe([&](CB::ObstacleType t) {
        EXPECT_EQ(t, CB::ObstacleType::RollBarrier);
        ++passed;
    });
    character->OnRollGuard.subscribe([&] { ++rollGuard; });
    auto& barrier = obstacle("barrier", {-10, 0, 0}, {10, 5, 2}, "RollBarrier", "Default", true);
    character->OnCharacterColliderEnter(barrier);
    character->OnCharacterColliderExit(barrier);
    character->trackIndex = 2;
    character->OnCharacterColliderExit(barrier);
    // Totals over one enter and two exits, the second made with the lane index changed to 2: one
    // pass, but two guard rolls.
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(rollGuard, 2);

    auto& underpass = obstacle("u", {-10, 0, 0}, {10, 5, 2}, "Underpass", "Default", true);
    character->OnCharacterColliderEnter(underpass);
    EXPECT_TRUE(character->isInsideUnderpass);
    // Inside an underpass a jump is refused outright: it neither starts nor is kept for later,
    // hence both flags are checked.
    character->Jump();
    EXPECT_FALSE(character->isJumping);
    EXPECT_FALSE(character->inAirJump);
    character->OnCharacterColliderExit(underpass);
    EXPECT_FALSE(character->isInsideUnderpass);

    // Out of the game, a box that would otherwise bring a stumble and a critical hit raises
    // nothing.
    inGame = false;
    auto& box = obstacle("box", {-10, 0, 2}, {10, 12, 102}, "HitBarrier");
    EventLog log(*character);
    character->OnCharacterColliderEnter(box);
    EXPECT_TRUE(log.lines.empty());
}

// Cities stand side by side; a one-way zone's lane is read from its own city's origin.
TEST_F(RunnerFixture, OneWayLaneIsTakenFromTheCurrentCitysOrigin) {
    CharacterNeighboursNew::Current().trackOriginX = [] { return 1000.0f; };
    auto& zone = obstacle("oneway", {1010, 0, 0}, {1030, 5, 100}, "OneWay", "Default", true);
    character->OnCharacterColliderEnter(zone);
    // The zone's centre is x = 1020; less the city's origin of 1000 that leaves 20, the centre of
    // lane 2. Lane 1 lies at 0 and lanes are 20 apart.
    EXPECT_EQ(character->onewayId, 2);
    // Inside the zone a lane change toward its lane is refused as a sideways stumble.
    std::vector<CB::StumbleHorizontalHit> sides;
    character->OnStumble.subscribe([&](auto, auto side, auto, const std::string&) { sides.push_back(side); });
    character->ChangeTrack(+1, 0.2f);
    // The side reported is Left although the move goes toward +1; a swipe off the outer edge in
    // the same direction reports Right.
    EXPECT_EQ(sides, (std::vector<CB::StumbleHorizontalHit>{CB::StumbleHorizontalHit::Left}));
    EXPECT_EQ(character->trackIndex, 1);
}

TEST_F(RunnerFixture, PhysicsContactReachesTheController) {
    EventLog log(*character);
    obstacle("barrier", {-10, 0, 30}, {10, 12, 130}, "HitBarrier");
    // At 120 units per second the 0.5 s below would cover 60 units, twice the distance to the
    // barrier at z = 30.
    speed = 120;
    startStepping();
    stepFor(0.5f);
    ASSERT_FALSE(log.lines.empty());
    // Only the first and last entries are fixed, so further contacts in between do not matter.
    EXPECT_EQ(log.lines.front(), "stumble 2/1");
    EXPECT_EQ(log.lines.back(), "critical 1");
}

TEST_F(RunnerFixture, RunnerHeldUpBehindAnObstacleItAlreadyTouchesCrashesIntoIt) {
    // The trigger capsule already overlaps the car (as after a corner clip that only
    // stumbled), so no new contact will come; the controller is held at its back face.
    inGame = false;
    obstacle("car", {-7, 0, 2.5f}, {7, 12, 60}, "HitCar");
    // This step uses up the moment of first contact while the game is off and contacts are
    // ignored. Once the game is on, the crash has to come from being held up.
    engine.step(dt);
    inGame = true;
    EventLog log(*character);
    speed = 120;
    startStepping();
    stepFor(0.2f);
    // Unhindered, 0.2 s at 120 would carry the runner 24 units, so staying below 1 shows that it
    // was held.
    EXPECT_LT(character->transform().position().z, 1.0f);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), "critical 6"); // a car
}

TEST_F(RunnerFixture, RestartPutsTheRunnerBackAtTheStart) {
    // Where the last run ended: far down the track, mid-air, in another lane.
    character->transform().setPosition({20, 30, 2400});
    character->Restart();
    // No frame is stepped in between, so the restart itself has to move the runner, height
    // included.
    const glm::vec3 p = character->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_LT(p.y, 0.5f);
}
