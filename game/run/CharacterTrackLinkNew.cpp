#include "game/run/CharacterTrackLinkNew.h"

#include "engine/core/GameObject.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/ChestPickupNew.h"
#include "game/track/IPickupNew.h"
#include "game/track/ITouchByCharacterNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackSeams.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

ITouchByCharacterNew* findTouchable(engine::GameObject& object) {
    for (auto* c : object.getComponentsInChildren<engine::Component>()) {
        if (auto* t = dynamic_cast<ITouchByCharacterNew*>(c)) {
            return t;
        }
    }
    return nullptr;
}

void bindTrackToRunner(const engine::Ref<CharacterNew>& runner) {
    TrackSeams::characterZ = [runner] { return runner ? runner->z : 0.0f; };
    TrackSeams::characterY = [runner] { return runner ? runner->transform().position().y : 0.0f; };
    TrackSeams::setCharacterPosition = [runner](const glm::vec3& p) {
        if (runner) {
            runner->transform().setPosition(p);
            runner->z = p.z;
        }
    };
    TrackSeams::characterLane = [runner] { return runner ? runner->trackIndex : 1; };
    TrackSeams::characterAboveGround = [runner] { return runner && runner->IsAboveGround(); };
    TrackSeams::characterGrounded = [runner] {
        return !runner || !runner->characterController || runner->characterController->isGrounded();
    };
    TrackSeams::jumpHeightNormal = [runner] { return runner ? runner->jumpHeightNormal : 20.0f; };
    TrackSeams::jumpHeightSuperShoes = [runner] { return runner ? runner->jumpHeightSuperShoes : 40.0f; };
    TrackSeams::jumpLength = [runner](float speed, float height) {
        return runner ? runner->JumpLength(speed, height) : 0.0f;
    };
}

void bindRunnerToTrack(const engine::Ref<TrackControllerNew>& track) {
    auto& w = CharacterNeighboursNew::Current();
    w.getPosition = [track](float x, float z) {
        return track ? track->GetPosition(x, z) : glm::vec3(x, 0, z);
    };
    w.getTrackX = [track](int index) { return track ? track->GetTrackX(index) : (index - 1) * 20.0f; };
    w.numberOfTracks = [track] { return track ? track->NumberOfTracks() : 3; };
    // Lane ids and the camera's sideways range are measured from the middle lane of
    // the city being run, wherever that city stands.
    w.trackOriginX = [track] { return track ? track->GetPosition(track->GetTrackX(1), 0).x : 0.0f; };
    w.isRunningOnTutorialTrack = [track] { return track && track->IsRunningOnTutorialTrack; };
    w.getNextCheckPoint = [track](float z) -> std::optional<CharacterNeighboursNew::CheckPoint> {
        if (!track) {
            return std::nullopt;
        }
        auto cp = track->GetNextCheckPoint(z);
        if (!cp) {
            return std::nullopt;
        }
        return CharacterNeighboursNew::CheckPoint{cp->y, cp->Z};
    };
    w.getLastCheckPoint = [track](float z) { return track ? track->GetLastCheckPoint(z) : 0.0f; };
}

} // namespace

static int addClamped(int value, int amount) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + amount, 0, INT_MAX));
}

// The track's pickups count into the run's statistics; counters the run does not keep
// stay in the track's own table.
static void bindTrackStatsToRun() {
    using Stats = GameStatsNew;
    struct Counter {
        const char* name;
        int (Stats::*get)() const;
        void (Stats::*set)(int);
    };
    static constexpr Counter kCounters[] = {
        {"coins", &Stats::coins, &Stats::coins},
        {"coinsInAir", &Stats::coinsInAir, &Stats::coinsInAir},
        {"coinsWithFlypack", &Stats::coinsWithFlypack, &Stats::coinsWithFlypack},
        {"coinsWithHelmet", &Stats::coinsWithHelmet, &Stats::coinsWithHelmet},
        {"coinsWithSpringJump", &Stats::coinsWithSpringJump, &Stats::coinsWithSpringJump},
        {"coinsCollectedOnLeftTrack", &Stats::coinsCollectedOnLeftTrack, &Stats::coinsCollectedOnLeftTrack},
        {"coinsCollectedOnCenterTrack", &Stats::coinsCollectedOnCenterTrack,
         &Stats::coinsCollectedOnCenterTrack},
        {"coinsCollectedOnRightTrack", &Stats::coinsCollectedOnRightTrack,
         &Stats::coinsCollectedOnRightTrack},
        {"chestPickups", &Stats::chestPickups, &Stats::chestPickups},
        {"saveMeSymbolPickup", &Stats::saveMeSymbolPickup, &Stats::saveMeSymbolPickup},
    };
    TrackSeams::addStat = [](const char* name, int amount) {
        for (const auto& c : kCounters) {
            if (std::string_view(name) == c.name) {
                Stats& stats = Stats::Instance();
                (stats.*c.set)(addClamped((stats.*c.get)(), amount));
                return;
            }
        }
        if (std::string_view(name) == "superChestPickups") {
            Stats::Instance().superChestPickups = addClamped(Stats::Instance().superChestPickups, amount);
            return;
        }
        TrackSeams::stats[name] += amount;
    };
    TrackSeams::addScoreForPickup = [](int propType) {
        Stats::Instance().AddScoreForPickup(static_cast<PropTypeNew>(propType));
    };
}

void CharacterTrackLinkNew::Bind(CharacterNew& character, TrackControllerNew* track) {
    bindTrackToRunner(engine::Ref<CharacterNew>(&character));
    bindTrackStatsToRun();
    if (track) {
        bindRunnerToTrack(engine::Ref<TrackControllerNew>(track));
    }
    engine::Ref<CharacterNew> runner(&character);
    CharacterNeighboursNew::Current().touchObject = [runner](engine::GameObject& object) {
        if (!runner) {
            return false;
        }
        if (auto* pickup = object.getComponentInChildren<IPickupNew>()) {
            runner->NotifyPickup(pickup);
            return true;
        }
        if (auto* chest = object.getComponentInChildren<ChestPickupNew>()) {
            runner->NotifyPickupCheck(chest);
            return true;
        }
        if (auto* touchable = findTouchable(object)) {
            touchable->BeTouched();
            return true;
        }
        return false;
    };
}
