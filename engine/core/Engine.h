#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Owns the scenes, the frame and the back ends. One engine is current at a time;
// tests make their own and step it with fixed frame times.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // Runs one frame of `dt` unscaled seconds (see ARCHITECTURE.md, "The frame").
    void step(float dt);
    void stepFrames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            step(dt);
        }
    }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    template <class T, class... Args> T& addSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    EngineSystem& addSystem(std::unique_ptr<EngineSystem> system) {
        systems_.push_back(std::move(system));
        return *systems_.back();
    }
    template <class T> T* system() const {
        for (auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // Queues work for the message stage of the next frame (answers from the platform,
    // HTTP completions).
    void post(std::function<void()> message);

    // Scenes. The active scene receives new objects; the persistent scene keeps the
    // objects that survive scene unloads.
    Scene& activeScene() { return *active_; }
    void setActiveScene(Scene& scene) { active_ = &scene; }
    Scene& persistentScene() { return *scenes_.front(); }
    Scene* findScene(std::string_view name) const;
    std::vector<Scene*> scenes() const;
    Scene& createScene(std::string name);
    // Loads "Scenes/<name>" over the coming frames, beside what is loaded. Returns
    // null (and logs) when the scene cannot be found or read.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    // Loads a scene within this call.
    Scene* loadScene(std::string_view name);
    // Destroys the scene's objects at the end of the frame; false when no such scene
    // is loaded (or it is the persistent one).
    bool unloadScene(std::string_view name);
    Event<Scene&> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Creates an object in a given scene (under `parent`, which must be in that scene).
    GameObject& createObjectIn(Scene& scene, std::string name, GameObject* parent, bool active = true);
    // Deferred: the object or component goes at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    void destroyImmediate(GameObject& object);
    void dontDestroyOnLoad(GameObject& object);
    // A hidden persistent object used to host helpers; created on first use.
    GameObject& persistentHost(std::string_view name);

    // Instantiates a template under `parent` (or at the active scene's root). Returns
    // null when the template cannot be built; the error names the file and place.
    GameObject* instantiate(const Template& source, GameObject* parent = nullptr);
    GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    // Deep-copies a live object; references inside the copy are remapped to the copy.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The never-active copy a template's instances are cloned from, built on first use:
    // its components' fields can be read without making an instance. Null when the
    // template cannot be built.
    GameObject* prototypeOf(const Template& source);

    // The first active object with this name, or the object at this path ("A/B/C").
    GameObject* find(std::string_view nameOrPath) const;
    void forEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        visitObjects(
            [&](const GameObject& o) {
                o.appendComponents(out);
                return false;
            },
            includeInactive);
        return out;
    }
    // The first of findObjectsOfType: the walk stops at the first object that has one, as
    // the singletons of the game are looked up this way several times a frame.
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        visitObjects(
            [&](const GameObject& o) {
                found = o.getComponent<T>();
                return found != nullptr;
            },
            includeInactive);
        return found;
    }

    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);
    // Delivers the quit notifications once and asks the main loop to end.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // Destroys every scene with the usual callbacks; the engine can still be stepped.
    void shutdown();

    std::size_t componentCount() const { return allComponents_.size() - allHoles_; }

    // Moves when a scene finishes loading, an object enters a loaded scene from elsewhere or
    // an engine starts: a type search that found nothing stays true until then or until a
    // component of that type is made, so a lookup may remember an absence.
    static std::uint64_t contentGeneration() { return contentGeneration_; }

    // forEachObject's walk, in the same order, without a call through std::function per
    // object; stops when `visit` returns true.
    template <class Visit> bool visitObjects(Visit&& visit, bool includeInactive) const {
        for (auto& s : scenes_) {
            if (!s->isLoaded()) {
                continue;
            }
            const auto& roots = s->roots();
            for (std::size_t i = 0; i < roots.size(); ++i) {
                if (visitTree(*roots[i], visit, includeInactive)) {
                    return true;
                }
            }
        }
        return false;
    }
    template <class Visit> static bool visitTree(const GameObject& o, Visit& visit, bool includeInactive) {
        if (!includeInactive && !o.activeInHierarchy()) {
            return false;
        }
        if (visit(o)) {
            return true;
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            if (visitTree(*o.child(i), visit, includeInactive)) {
                return true;
            }
        }
        return false;
    }

private:
    friend class GameObject;
    friend class Component;
    struct RoutineSlot {
        RoutineId id = 0;
        Component* owner = nullptr;
        Routine routine;
        bool stopped = false;
    };

    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    // Brings the component's entry in updateWants_ up to date; called whenever one of the
    // things the frame checks before an update changes (started, enabled, active, no work).
    static void refreshWants(Component& c);
    static std::uint8_t wantsOf(const Component& c);
    void compactUpdateList();
    // Puts a component that has not started yet in line for its start (once).
    void queueStart(Component& c);
    static bool worthCompacting(std::size_t holes, std::size_t size);
    static void compactList(std::vector<Component*>& list, std::size_t Component::*slot, std::size_t& holes);
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(Component& owner, RoutineId id);
    void stopAllRoutines(Component& owner);
    bool isRoutineRunning(const Component& owner, RoutineId id) const;

    void runStarts();
    void runUpdates();
    void runRoutines(bool endOfFrame);
    void runLateUpdates();
    void deliverMessages();
    void advanceSceneLoads();
    void processDestroys();
    void compact();
    void destroyNow(GameObject& object);
    void teardown(GameObject& object);
    void removeFromOwner(GameObject& object);
    void forEachComponent(const std::function<void(Component&)>& visit);

    struct PendingLoad;
    Ref<GameObject> prototypeHolder_;
    std::unique_ptr<Scene> prototypes_;

    TimeState time_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::vector<Component*> updateList_;
    // Beside updateList_, entry for entry: whether that component is due an update or a late
    // update now. The frame reads these bytes instead of each component, so the many idle
    // ones (hidden screens' widgets) cost next to nothing while the order stays the list's.
    std::vector<std::uint8_t> updateWants_;
    std::vector<Component*> allComponents_; // every registered component, for application messages
    std::size_t allHoles_ = 0;
    std::size_t holes_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBatch_; // runStarts' scratch, reused
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::string> unloadQueue_;
    std::vector<std::function<void()>> messages_;
    std::vector<std::unique_ptr<PendingLoad>> loads_;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    static void contentChanged() { ++contentGeneration_; }
    static inline std::uint64_t contentGeneration_ = 0;
};

} // namespace engine
