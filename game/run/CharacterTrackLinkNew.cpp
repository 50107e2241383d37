/*
 * Fills the function slots of CharacterNeighboursNew with answers, so that the runner can ask
 * about lanes, check points, walls and touched objects. Bind installs them all in one call. The
 * lane answers hold a reference to the given track and fall back to a plain layout once it is
 * gone; the check point answers look the controller up on each call, and the touch handler reports
 * back to the runner it was bound to.
 */
#include "game/run/CharacterTrackLinkNew.h"

#include "engine/core/GameObject.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/track/ChestPickupNew.h"
#include "game/track/IPickupNew.h"
#include "game/track/ITouchByCharacterNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/WallNew.h"

namespace {

// Walks all components below the object and tests each with a cast, because the interface is found
// by type and not by a registered component. The first match wins; null means that nothing there
// can be touched.
ITouchByCharacterNew* findTouchable(engine::GameObject& object) {
    for (auto* c : object.getComponentsInChildren<engine::Component>()) {
        if (auto* t = dynamic_cast<ITouchByCharacterNew*>(c)) {
            return t;
        }
    }
    return nullptr;
}

void bindRunnerToTrack(const engine::Ref<TrackControllerNew>& track) {
    auto& w = CharacterNeighboursNew::Current();
    w.getPosition = [track](float x, float z) {
        return track ? track->GetPosition(x, z) : glm::vec3(x, 0, z);
    };
    // Without a track the lanes lie 20 units apart around zero: index 0 gives -20, index 1 gives 0
    // and index 2 gives 20, which fits the three lanes answered below.
    w.getTrackX = [track](int index) { return track ? track->GetTrackX(index) : (index - 1) * 20.0f; };
    w.numberOfTracks = [track] { return track ? track->NumberOfTracks() : 3; };
    // Lane ids and the camera's sideways range are measured from the middle lane of
    // the city being run, wherever that city stands.
    w.trackOriginX = [track] { return track ? track->GetPosition(track->GetTrackX(1), 0).x : 0.0f; };
    w.isRunningOnTutorialTrack = [track] { return track && track->IsRunningOnTutorialTrack; };
}

// Check points are asked of the controller running at the time: the runner can be set
// up before the track controller wakes, and would otherwise never find any.
void bindRunnerToCheckPoints() {
    auto& w = CharacterNeighboursNew::Current();
    w.getNextCheckPoint = [](float z) -> std::optional<CharacterNeighboursNew::CheckPoint> {
        const TrackControllerNew* track = TrackControllerNew::Existing();
        // No controller and no further check point look the same to the runner: both end in an
        // empty answer.
        auto cp = track ? track->GetNextCheckPoint(z) : std::nullopt;
        if (!cp) {
            return std::nullopt;
        }
        return CharacterNeighboursNew::CheckPoint{cp->y, cp->Z};
    };
    w.getLastCheckPoint = [](float z) {
        const TrackControllerNew* track = TrackControllerNew::Existing();
        return track ? track->GetLastCheckPoint(z) : 0.0f;
    };
}

// The runner keeps the touched wall's object; the wall section lives on it.
void bindRunnerToWalls() {
    auto& w = CharacterNeighboursNew::Current();
    w.wallSwipeDir = [](engine::GameObject& object) -> std::optional<int> {
        if (auto* wall = object.getComponent<WallNew>()) {
            return static_cast<int>(wall->swipeDir);
        }
        return std::nullopt;
    };
    w.wallOnTrigger = [](engine::GameObject& object) {
        if (auto* wall = object.getComponent<WallNew>()) {
            wall->OnTrigger();
        }
    };
    w.wallContains = [](engine::GameObject& object, const glm::vec3& position) {
        // An object without a wall section contains no position, so the runner gets false and not
        // a failure.
        auto* wall = object.getComponent<WallNew>();
        return wall && wall->Contains(position);
    };
    w.wallEnableCollider = [](engine::GameObject& object) {
        if (auto* wall = object.getComponent<WallNew>()) {
            wall->EnableCollider();
        }
    };
}

} // namespace

void CharacterTrackLinkNew::Bind(CharacterNew& character, TrackControllerNew* track) {
    // Without a track the lane answers stay as they were; the check point, wall and touch answers
    // are installed all the same.
    if (track) {
        bindRunnerToTrack(engine::Ref<TrackControllerNew>(track));
    }
    bindRunnerToCheckPoints();
    bindRunnerToWalls();
    engine::Ref<CharacterNew> runner(&character);
    CharacterNeighboursNew::Current().touchObject = [runner](engine::GameObject& object) {
        if (!runner) {
            return false;
        }
        // The order decides when an object carries several of these: a pickup comes before a chest
        // and a chest before a plain touchable, and only the first match is told. True means the
        // touch was dealt with.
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
