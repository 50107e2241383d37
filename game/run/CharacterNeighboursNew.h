#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/TaskTargetNew.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// An event of a neighbour with the object it belongs to, so that a listener can leave it
// safely whichever of the two is destroyed first.
template <class... Args> class NeighbourEvent {
public:
    NeighbourEvent() = default;
    // `owner`: the object whose destruction ends the event; none for one that lives on.
    NeighbourEvent(engine::Event<Args...>& event, engine::Object* owner = nullptr)
        : event_(&event), life_(event.lifetime()), owner_(owner), owned_(owner != nullptr) {}
    // An event known only by address; the filler vouches that it outlives its listeners.
    NeighbourEvent(engine::Event<Args...>* event)
        : event_(event), life_(event ? event->lifetime() : std::weak_ptr<const bool>()) {}

    bool alive() const { return event_ && !life_.expired() && (!owned_ || owner_); }
    // Subscribes and returns how to leave again.
    std::function<void()> listen(typename engine::Event<Args...>::Handler handler) const {
        if (!alive()) {
            return [] {};
        }
        const engine::EventHandle handle = event_->subscribe(std::move(handler));
        NeighbourEvent self = *this;
        return [self, handle] {
            if (self.alive()) {
                self.event_->unsubscribe(handle);
            }
        };
    }

private:
    engine::Event<Args...>* event_ = nullptr;
    // An event that went before its listeners (a singleton reset) is not reached again.
    std::weak_ptr<const bool> life_;
    engine::Ref<engine::Object> owner_;
    bool owned_ = false;
};

// What the runner, its guard and its camera ask of the run controller, the running
// state, the track and the power-ups. Each side is built on its own, so the owner of a
// neighbour fills in its hooks when it is created; until then every hook answers as a
// level track with no power-ups would.
struct CharacterNeighboursNew {
    struct CheckPoint {
        float y = 0;
        float Z = 0;
    };

    // Run controller.
    std::function<bool()> isInGame = [] { return false; };
    NeighbourEvent<bool> isInGameChanged;
    NeighbourEvent<bool> pauseChanged;
    std::function<float()> currentSpeed = [] { return 0.0f; };
    std::function<float()> normalizedGameSpeed = [] { return 1.0f; };
    std::function<bool()> isInFlypackMode = [] { return false; };
    std::function<bool()> isInSpringJumpMode = [] { return false; };
    std::function<bool()> isInBoundJumpMode = [] { return false; };
    std::function<bool()> isDead = [] { return false; };
    std::function<void()> startSpeedUp = [] {};

    // Running state.
    std::function<bool()> isRunPositionGround = [] { return true; };
    std::function<bool()> isRunPositionAir = [] { return false; };
    std::function<bool()> transitionFromHeight = [] { return false; };
    std::function<bool()> isStairing = [] { return false; };
    std::function<float(float)> getStairYAtZ = [](float) { return 0.0f; };

    // Track controller. Lane x is measured from the current city track's origin, which
    // moves sideways from city to city; positions come back in world space.
    std::function<float()> trackOriginX = [] { return 0.0f; };
    std::function<int()> numberOfTracks = [] { return 3; };
    std::function<float(int)> getTrackX = [](int index) { return (index - 1) * 20.0f; };
    std::function<glm::vec3(float, float)> getPosition = [](float x, float z) { return glm::vec3(x, 0, z); };
    std::function<bool()> isRunningOnTutorialTrack = [] { return false; };
    std::function<std::optional<CheckPoint>(float)> getNextCheckPoint = [](float) {
        return std::optional<CheckPoint>{};
    };
    std::function<float(float)> getLastCheckPoint = [](float) { return 0.0f; };

    // Power-ups and the objects on the track.
    std::function<bool()> hoverboardActive = [] { return false; };
    // Hands a touched object to its pickup, chest pickup or touchable part, in that
    // order; false when it has none of them.
    std::function<bool(engine::GameObject&)> touchObject = [](engine::GameObject&) { return false; };
    // The swipe direction of a wall section on the object, or none when it is no wall.
    std::function<std::optional<int>(engine::GameObject&)> wallSwipeDir = [](engine::GameObject&) {
        return std::optional<int>{};
    };
    std::function<void(engine::GameObject&)> wallOnTrigger = [](engine::GameObject&) {};
    std::function<bool(engine::GameObject&, const glm::vec3&)> wallContains =
        [](engine::GameObject&, const glm::vec3&) { return false; };
    std::function<void(engine::GameObject&)> wallEnableCollider = [](engine::GameObject&) {};
    std::function<void()> initializeRendering = [] {};

    // Missions and statistics.
    std::function<void(TaskTargetNew, int, int)> playerDidThis = [](TaskTargetNew, int, int) {};
    std::function<void(TaskTargetNew)> removeProgressForThis = [](TaskTargetNew) {};
    std::function<void(engine::Transform&)> onChangeIsCharacterOnGround;
    std::function<void()> countGuardFallWater = [] {};
    std::function<void()> countGuardHitScreen = [] {};

    // Menu stage: runs the action once its chasing figures reach the end of their path,
    // and forgets an action that has not run yet. Without a stage the chase starts at once.
    std::function<void(std::function<void()>)> addEnemyOnStopEvent = [](std::function<void()> action) {
        action();
    };
    std::function<void()> removeEnemyOnStopEvent = [] {};

    // Screen.
    std::function<bool()> isIPad = [] { return false; };

    // The scene's component of this type, active ones first; the engine's hidden
    // template copies are never taken for the scene's own.
    template <class T> static T* FindInScene() {
        if (!engine::Engine::hasCurrent()) {
            return nullptr;
        }
        auto& e = engine::Engine::current();
        if (T* active = e.findObjectOfType<T>()) {
            return active;
        }
        for (T* t : e.findObjectsOfType<T>(true)) {
            if (!t->gameObject().root().hidden()) {
                return t;
            }
        }
        return nullptr;
    }

    static CharacterNeighboursNew& Current();
    // Back to the stand-alone answers (tests).
    static void Reset();
};
