/*
 * Turns what the runner does into numbers. On start it finds the runner on its own object and
 * subscribes a handler to each event it counts; most handlers add one to a counter in the shared
 * GameStatsNew, while stumbles go to the missions through TasksManagerNew. Each subscription also
 * stores a closure that undoes it, and onDestroy runs those closures only while the runner still
 * exists.
 */
#include "game/run/CharacterStatsNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameStatsNew.h"

ENGINE_REGISTER_COMPONENT(CharacterStatsNew);

namespace {
using CB = CharacterBase;

void countPassed(CB::ObstacleType type) {
    auto& s = GameStatsNew::Instance();
    switch (type) {
    case CB::ObstacleType::JumpBarrier:
        s.jumpBarrier(s.jumpBarrier() + 1);
        break;
    case CB::ObstacleType::RollBarrier:
        s.rollUnderBarrier(s.rollUnderBarrier() + 1);
        break;
    case CB::ObstacleType::JumpHighBarrier:
        // A high barrier is counted twice on purpose of this case: once among all jumped barriers
        // and once in its own counter.
        s.jumpBarrier(s.jumpBarrier() + 1);
        s.jumpHighBarrier += 1;
        break;
    case CB::ObstacleType::None:
        break;
    }
}

void countHit(CB::CriticalHitType type) {
    auto& s = GameStatsNew::Instance();
    switch (type) {
    case CB::CriticalHitType::Train:
        s.trainHit(s.trainHit() + 1);
        break;
    case CB::CriticalHitType::Barrier:
        s.barrierHit(s.barrierHit() + 1);
        break;
    case CB::CriticalHitType::MovingTrainNew:
        s.movingTrainHit(s.movingTrainHit() + 1);
        break;
    case CB::CriticalHitType::FallIntoWater:
        s.fallIntoWater += 1;
        break;
    case CB::CriticalHitType::Bus:
        s.busHit(s.busHit() + 1);
        break;
    case CB::CriticalHitType::MovingBus:
        s.movingBusHit(s.movingBusHit() + 1);
        break;
    case CB::CriticalHitType::Car:
        s.carHit(s.carHit() + 1);
        break;
    case CB::CriticalHitType::MovingCar:
        s.movingCarHit(s.movingCarHit() + 1);
        break;
    case CB::CriticalHitType::FlowerBed:
        s.flowerBedHit(s.flowerBedHit() + 1);
        break;
    case CB::CriticalHitType::None:
        break;
    }
}
} // namespace

void CharacterStatsNew::ReportStumble(const std::string& name) {
    // Bumping a train is the answer for each name the tests below do not list, so a new kind of
    // collider counts as a train until it gets a branch. For example "bush" reports BumpBush,
    // while an unlisted "wagon" reports BumpTrain.
    TaskTargetNew target = TaskTargetNew::BumpTrain;
    if (name == "blocker_standard" || name == "blocker_jump" || name == "blocker_roll") {
        target = TaskTargetNew::BumpBarrier;
    } else if (name == "bush" || name == "powerbox") {
        target = TaskTargetNew::BumpBush;
    } else if (name == "lightSignal") {
        target = TaskTargetNew::BumpLightSignal;
    } else if (name == "side" || name == "collider") {
        // These two names report nothing at all, so they must return before the call below.
        return;
    }
    TasksManagerNew::Instance().PlayerDidThis(target, 1, -1);
}

void CharacterStatsNew::start() {
    character_ = getComponent<CharacterNew>();
    CharacterNew* c = character_.get();
    if (!c) {
        return;
    }
    auto& s = GameStatsNew::Instance();
    auto add = [this](auto& event, auto handler) {
        const engine::EventHandle handle = event.subscribe(handler);
        // The closure keeps a reference to the event, which is a member of the runner. It may
        // therefore run only while the runner is alive, which onDestroy checks.
        unsubscribers_.push_back([&event, handle] { event.unsubscribe(handle); });
    };
    add(c->OnChangeTrack, [&s](CB::OnChangeTrackDirection) { s.trackChanges += 1; });
    add(c->OnJump, [&s] { s.jumps(s.jumps() + 1); });
    add(c->OnRoll, [this, &s] {
        s.rolls(s.rolls() + 1);
        // A runner that is gone counts as being in the middle lane. A lane outside 0 to 2 adds to
        // the total of rolls but to none of the lane counters.
        const int lane = character_ ? character_->trackIndex : 1;
        if (lane == 0) {
            s.rollsLeftTrack(s.rollsLeftTrack() + 1);
        } else if (lane == 1) {
            s.rollsCenterTrack(s.rollsCenterTrack() + 1);
        } else if (lane == 2) {
            s.rollsRightTrack(s.rollsRightTrack() + 1);
        }
    });
    add(c->OnPassedObstacle, [](CB::ObstacleType type) { countPassed(type); });
    add(c->OnJumpOverTrain, [&s] { s.jumpsOverTrains(s.jumpsOverTrains() + 1); });
    add(c->OnJumpOverBus, [&s] { s.jumpsOverBuses(s.jumpsOverBuses() + 1); });
    add(c->OnJumpOverCar, [&s] { s.jumpsOverCars(s.jumpsOverCars() + 1); });
    add(c->OnCriticalHit, [](CB::CriticalHitType type) { countHit(type); });
    add(c->OnStumble, [](CB::StumbleType, CB::StumbleHorizontalHit, CB::StumbleVerticalHit,
                         std::string name) { ReportStumble(name); });
}

void CharacterStatsNew::onDestroy() {
    // The character's events go with its object; only unsubscribe while it is there.
    if (character_) {
        for (auto& unsubscribe : unsubscribers_) {
            unsubscribe();
        }
    }
    unsubscribers_.clear();
}
