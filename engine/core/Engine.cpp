/*
 * Runs the frame and owns the scenes, with the life cycle of the objects and components in them. A
 * step delivers posted messages, builds a slice of a pending scene and lets the systems do
 * physics, then runs starts, updates, routines, late updates, rendering and end-of-frame routines.
 * Queued destruction comes after that, and the closing of list holes last. Components join the
 * lists through registerComponent and remember their slots, so a removal just leaves a null
 * behind. The walks over updates read a byte of wants bits per component, which has to follow each
 * change of its state.
 */
#include "engine/core/Engine.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/ObjectCloner.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace engine {
namespace {
Engine* gCurrent = nullptr;
// The largest size_t, so a test that a slot is below the list's size also rejects components that
// are in no list.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
constexpr std::size_t kRootsPerLoadFrame = 8;
constexpr std::uint8_t kWantsUpdate = 1;
constexpr std::uint8_t kWantsLateUpdate = 2;
} // namespace

// A scene being loaded over several frames.
struct Engine::PendingLoad {
    std::shared_ptr<AsyncOperation> operation;
    Scene* scene = nullptr;
    nlohmann::ordered_json document;
    std::unique_ptr<ObjectBuilder> builder;
    // Index of the next root object to build, kept from one frame to the next.
    std::size_t next = 0;
};

Engine::Engine() {
    if (gCurrent) {
        Log::error("a second engine was created while one is current; the new one takes over");
    }
    gCurrent = this;
    contentChanged();
    Layers::loadProjectLayers();
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent->loaded_ = true;
    persistent->persistent_ = true;
    // The persistent scene takes slot 0 and cannot be unloaded, so scenes_[1] is the first
    // ordinary scene when processDestroys needs a new active one.
    scenes_.push_back(std::move(persistent));
    auto untitled = std::make_unique<Scene>("Untitled");
    untitled->loaded_ = true;
    active_ = untitled.get();
    scenes_.push_back(std::move(untitled));
}

Engine::~Engine() {
    // Runs while gCurrent is still set, because the callbacks it triggers may ask for the current
    // engine.
    shutdown();
    routines_.clear();
    systems_.clear();
    // An engine that has been replaced must not clear the pointer to its successor.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

Engine& Engine::current() {
    if (!gCurrent) {
        Log::error("no engine is running");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::hasCurrent() {
    return gCurrent != nullptr;
}

void Engine::shutdown() {
    loads_.clear();
    if (prototypes_) {
        // destroyNow takes the root out of the list, so the loop looks at the list afresh each
        // time instead of holding an iterator that the removal would invalidate.
        while (!prototypes_->roots_.empty()) {
            destroyNow(*prototypes_->roots_.back());
        }
    }
    for (auto& scene : scenes_) {
        while (!scene->roots_.empty()) {
            destroyNow(*scene->roots_.back());
        }
    }
    compact();
}

// ---- the frame -----------------------------------------------------------------

void Engine::step(float dt) {
    if (!(dt >= 0)) {
        dt = 0; // also catches NaN
    }
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    // Game time is capped and then scaled, while the unscaled clocks take the whole dt. With a cap
    // of 0.1 and a timeScale of 0.5, a 2 second hitch adds 0.05 to time and 2 to unscaledTime.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;

    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->beginFrame(*this);
    }
    // Messages and scene loads come before runStarts, so components they register and activate can
    // start and get their first update in this same frame.
    deliverMessages();
    advanceSceneLoads();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->physicsStep(*this);
    }
    runStarts();
    runUpdates();
    runRoutines(false);
    runLateUpdates();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->render(*this);
    }
    runRoutines(true);
    // Comes after rendering and both routine passes, so objects queued by destroy still take part
    // in the rest of their last frame. Compacting follows, since destruction makes the holes and
    // renumbering must not happen inside a walk.
    processDestroys();
    compact();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->endFrame(*this);
    }
}

void Engine::post(std::function<void()> message) {
    messages_.push_back(std::move(message));
}

void Engine::deliverMessages() {
    // The batch is taken out first, so a message that posts another one defers it to the next
    // frame instead of growing the list being walked.
    auto batch = std::move(messages_);
    messages_.clear();
    for (auto& m : batch) {
        m();
    }
}

void Engine::registerComponent(Component& c) {
    if (c.registered_) {
        return;
    }
    c.registered_ = true;
    c.allSlot_ = allComponents_.size();
    allComponents_.push_back(&c);
    c.noUpdate_ = !c.overridesUpdate();
    c.noLateUpdate_ = !c.overridesLateUpdate();
    // Most components (markers, colliders, renderers, track objects) have no per-frame
    // work; only the others are visited every frame.
    if (!c.noUpdate_ || !c.noLateUpdate_) {
        // One slot serves as the index into both updateList_ and updateWants_, so the two must
        // grow and shrink together.
        c.updateSlot_ = updateList_.size();
        updateList_.push_back(&c);
        // A component that has not started gets 0 here; runStarts refreshes the bits once it has.
        updateWants_.push_back(wantsOf(c));
    }
    queueStart(c);
}

std::uint8_t Engine::wantsOf(const Component& c) {
    // runUpdates and runLateUpdates rely on these bits and check the state again only in asserts,
    // so a change to one of these flags needs a refreshWants after it. A started, enabled and
    // active component gets 3 with both callbacks, 1 with update alone and 2 with lateUpdate
    // alone.
    if (!c.started_ || !c.enabled_ || !c.owner_->activeInHierarchy_) {
        return 0;
    }
    return static_cast<std::uint8_t>((c.noUpdate_ ? 0 : kWantsUpdate) |
                                     (c.noLateUpdate_ ? 0 : kWantsLateUpdate));
}

void Engine::refreshWants(Component& c) {
    if (c.updateSlot_ == kNoSlot) {
        return; // not in any engine's list: nothing to keep up to date
    }
    Engine& e = current();
    // The slot may come from the list of an engine that has since been replaced, so the entry must
    // really be this component before its bits are written.
    if (c.updateSlot_ < e.updateList_.size() && e.updateList_[c.updateSlot_] == &c) {
        e.updateWants_[c.updateSlot_] = wantsOf(c);
    }
}

void Engine::queueStart(Component& c) {
    // Called on registration and again when a component is enabled; the flags keep it from
    // standing in line twice or starting a second time.
    if (c.started_ || c.startQueued_ || !c.registered_) {
        return;
    }
    c.startQueued_ = true;
    pendingStart_.emplace_back(&c);
}

void Engine::unregisterComponent(Component& c) {
    if (!c.registered_) {
        return;
    }
    c.registered_ = false;
    if (c.updateSlot_ < updateList_.size() && updateList_[c.updateSlot_] == &c) {
        // The entry is nulled and not erased, because erasing would shift the slots of all later
        // components and upset a walk in progress. Clearing the wants byte makes the update walks
        // pass over the null.
        updateList_[c.updateSlot_] = nullptr;
        updateWants_[c.updateSlot_] = 0;
        ++holes_;
    }
    c.updateSlot_ = kNoSlot;
    if (c.allSlot_ < allComponents_.size() && allComponents_[c.allSlot_] == &c) {
        allComponents_[c.allSlot_] = nullptr;
        ++allHoles_;
    }
    c.allSlot_ = kNoSlot;
}

void Engine::runStarts() {
    // A component that is not active and enabled yet leaves the line; it joins it again
    // when it is enabled, so inactive objects cost nothing here frame after frame.
    auto& batch = startBatch_;
    batch.clear();
    // Components queued by a start callback land in the emptied pendingStart_ and wait for the
    // next frame. The swap also lets both vectors keep their storage.
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c) {
            continue;
        }
        // Cleared before the checks below, so that a component dropped here can join the line
        // again when it is enabled.
        c->startQueued_ = false;
        if (!c->registered_ || c->started_) {
            continue;
        }
        if (c->isActiveAndEnabled()) {
            // Set and refreshed before start runs: if start disables the component, setEnabled
            // clears the bits and they stay cleared, while otherwise the first update follows in
            // this frame.
            c->started_ = true;
            refreshWants(*c);
            c->start();
        }
    }
    batch.clear();
}

void Engine::runUpdates() {
    // The size is read again on each turn because an update may register new components. Those are
    // reached in this walk, but their bits are 0 until they have started. Bits are also read just
    // before each call, so a component disabled by an earlier one is skipped at once.
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        if (updateWants_[i] & kWantsUpdate) {
            Component* c = updateList_[i];
            assert(c && !c->noUpdate_ && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_);
            c->update();
        }
    }
}

void Engine::runLateUpdates() {
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        if (updateWants_[i] & kWantsLateUpdate) {
            Component* c = updateList_[i];
            assert(c && !c->noLateUpdate_ && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_);
            c->lateUpdate();
        }
    }
}

// ---- routines ------------------------------------------------------------------

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) {
        return 0;
    }
    if (!owner.owner_ || !owner.owner_->activeInHierarchy()) {
        Log::warning(Log::format("routine not started: '", owner.owner_ ? owner.owner_->name() : "?",
                                 "' is inactive"));
        return 0;
    }
    // Slots are held by pointer, so raw stays valid when the first step starts more routines and
    // routines_ has to grow.
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = nextRoutineId_++;
    slot->owner = &owner;
    slot->routine = std::move(routine);
    RoutineSlot* raw = slot.get();
    routines_.push_back(std::move(slot));
    owner.hasRoutines_ = true;
    // The slot is already listed when the first part runs, so a call in it that stops all routines
    // of the owner reaches this one too.
    raw->routine.step();
    return raw->id;
}

void Engine::stopRoutine(Component& owner, RoutineId id) {
    for (auto& s : routines_) {
        if (s->id == id && s->owner == &owner) {
            // Only marks the slot. A routine may stop itself or another while runRoutines walks
            // the list, so the removal is left to compact.
            s->stopped = true;
        }
    }
}

void Engine::stopAllRoutines(Component& owner) {
    for (auto& s : routines_) {
        if (s->owner == &owner) {
            s->stopped = true;
        }
    }
}

bool Engine::isRoutineRunning(const Component& owner, RoutineId id) const {
    for (auto& s : routines_) {
        if (s->id == id && s->owner == &owner) {
            return !s->stopped && !s->routine.done();
        }
    }
    return false;
}

void Engine::runRoutines(bool endOfFrame) {
    // Routines started during this pass are not resumed in it: their first part has run.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot* s = routines_[i].get();
        // A null owner means that the component was torn down; its slot stays until compact but
        // must not run again.
        if (s->stopped || s->routine.done() || !s->owner) {
            continue;
        }
        if (endOfFrame) {
            s->routine.stepEndOfFrame();
        } else {
            s->routine.step();
        }
    }
}

// ---- scenes --------------------------------------------------------------------

Scene* Engine::findScene(std::string_view name) const {
    for (auto& s : scenes_) {
        // Scenes that are still loading are found as well; only those on their way out are passed
        // over.
        if (s->name_ == name && !s->unloading_) {
            return s.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> Engine::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) {
        out.push_back(s.get());
    }
    return out;
}

Scene& Engine::createScene(std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name));
    scene->loaded_ = true;
    contentChanged();
    scenes_.push_back(std::move(scene));
    return *scenes_.back();
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string_view name) {
    std::string resource = "Scenes/" + std::string(name);
    auto doc = Resources::loadJson(resource);
    if (!doc) {
        Log::error(Log::format("scene '", name, "' cannot be loaded: no readable ", resource));
        return nullptr;
    }
    // A document without objects is accepted and becomes an empty scene. A wrong shape is refused
    // before a scene is created or listed.
    if (!doc->is_object() || (doc->contains("objects") && !(*doc)["objects"].is_array())) {
        Log::error(Log::format(resource, ": a scene is {\"objects\": [...], \"settings\": {...}}"));
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(std::string(name));
    if (doc->contains("settings")) {
        scene->settings_ = (*doc)["settings"];
    }
    auto load = std::make_unique<PendingLoad>();
    load->operation = std::make_shared<AsyncOperation>();
    load->scene = scene.get();
    load->document = std::move(*doc);
    auto path = Resources::find(resource);
    load->builder = std::make_unique<ObjectBuilder>(path ? path->string() : resource);
    // The scene is listed at once but stays unloaded until its last root is built, and
    // forEachObject skips it until then.
    scenes_.push_back(std::move(scene));
    // Copied before load is moved into the queue, since load is empty after that.
    auto op = load->operation;
    loads_.push_back(std::move(load));
    return op;
}

Scene* Engine::loadScene(std::string_view name) {
    auto op = loadSceneAsync(name);
    if (!op) {
        return nullptr;
    }
    // This works through the whole queue, so loads asked for earlier are finished first, within
    // this call.
    while (!op->isDone()) {
        advanceSceneLoads();
    }
    return findScene(name);
}

void Engine::advanceSceneLoads() {
    if (loads_.empty()) {
        return;
    }
    // One scene at a time, in the order asked, a few root objects per frame.
    PendingLoad& load = *loads_.front();
    static const nlohmann::ordered_json kEmpty = nlohmann::ordered_json::array();
    const auto& objects = load.document.contains("objects") ? load.document["objects"] : kEmpty;
    // With 20 root objects, next goes to 8, 16 and 20 in three calls. The first two report a
    // progress of 0.4 and 0.8 and return; the third goes on to finish the scene. A scene without
    // objects finishes in its first call.
    std::size_t end = std::min(objects.size(), load.next + kRootsPerLoadFrame);
    for (; load.next < end; ++load.next) {
        load.builder->build(objects[load.next], nullptr, *load.scene,
                            "/objects/" + std::to_string(load.next));
    }
    if (load.next < objects.size()) {
        load.operation->setProgress(static_cast<float>(load.next) / static_cast<float>(objects.size()));
        return;
    }
    Scene& scene = *load.scene;
    // References wait until all roots exist, since an object may name one that is built after it.
    // Activation comes later still, so awake finds them filled in.
    load.builder->resolve([&scene](std::string_view p) { return scene.findPath(p); });
    scene.loaded_ = true;
    contentChanged();
    // Awake may move roots out of the scene (dontDestroyOnLoad), so walk a snapshot.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene.roots_.size());
    for (auto& r : scene.roots_) {
        roots.emplace_back(r.get());
    }
    for (auto& root : roots) {
        // An earlier root's awake may have destroyed this one, in which case the ref gives null.
        if (GameObject* o = root.get()) {
            o->refreshActive(true);
        }
    }
    // Erasing the front entry frees load, so the operation is held here to be finished afterwards.
    // The entry goes before the events are raised, so a handler that calls loadScene does not find
    // this finished load at the front again.
    auto op = load.operation;
    loads_.erase(loads_.begin());
    sceneLoaded.raise(scene);
    op->finish();
}

bool Engine::unloadScene(std::string_view name) {
    Scene* s = findScene(name);
    if (!s || s->persistent_) {
        return false;
    }
    // From here the scene can no longer be found by name, but its objects keep running until
    // processDestroys takes it down at the end of the frame.
    s->unloading_ = true;
    unloadQueue_.emplace_back(name);
    return true;
}

// ---- objects -------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    // A parent's scene wins over the active one, so that a tree never spans two scenes.
    Scene& scene = parent && parent->scene() ? *parent->scene() : activeScene();
    return createObjectIn(scene, std::move(name), parent, true);
}

GameObject& Engine::createObjectIn(Scene& scene, std::string name, GameObject* parent, bool active) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    ref.activeSelf_ = active;
    ref.scene_ = &scene;
    ref.parent_ = parent;
    // Exactly one list owns the object: its parent's children, or the scene's roots when it has no
    // parent.
    if (parent) {
        parent->children_.push_back(std::move(object));
        // Joining counts as a change, so a parent's next move reaches the new child.
        ref.transform_.markDirty();
    } else {
        scene.roots_.push_back(std::move(object));
    }
    // Activation comes last, when scene and parent are set, since it can run callbacks that use
    // them. A root follows its scene, so roots made in a scene that is not loaded stay inactive
    // until the load finishes.
    ref.refreshActive(parent ? parent->activeInHierarchy() : scene.loaded_);
    return ref;
}

void Engine::destroy(GameObject& object) {
    if (object.destroyQueued_) {
        return;
    }
    // The flag keeps an object from being queued twice; until processDestroys runs it stays in its
    // tree and active.
    object.destroyQueued_ = true;
    destroyQueue_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroyQueued_) {
        return;
    }
    component.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void Engine::destroyImmediate(GameObject& object) {
    destroyNow(object);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    // A scene owns only roots directly, so asking for a child moves the whole tree it belongs to.
    GameObject& root = object.root();
    if (root.scene_ == &persistentScene()) {
        return;
    }
    auto& from = root.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &root; });
    if (it == from.end()) {
        return;
    }
    auto owned = std::move(*it);
    from.erase(it);
    persistentScene().roots_.push_back(std::move(owned));
    root.setSceneRecursive(&persistentScene());
}

GameObject& Engine::persistentHost(std::string_view name) {
    for (auto& r : persistentScene().roots_) {
        // The hidden flag tells a host from an ordinary object of the same name. A host already
        // queued for destruction is passed over and a new one made, as it would be gone by the end
        // of the frame.
        if (r->hidden_ && r->name_ == name && !r->destroyQueued_) {
            return *r;
        }
    }
    GameObject& host = createObjectIn(persistentScene(), std::string(name), nullptr, true);
    host.setHidden(true);
    return host;
}

GameObject* Engine::prototypeOf(const Template& source) {
    if (GameObject* built = source.prototype().get()) {
        return built;
    }
    if (!prototypeHolder_) {
        // Prototypes live in a scene of their own that is never listed or loaded, so they
        // never wake up and no scene-wide search finds them.
        if (!prototypes_) {
            prototypes_ = std::make_unique<Scene>("Prototypes");
        }
        // Because the holder is inactive, a prototype can keep an active flag of its own, for
        // instantiate to copy, without becoming active in the hierarchy.
        GameObject& holder = createObjectIn(*prototypes_, "Prototypes", nullptr, false);
        holder.setHidden(true);
        prototypeHolder_ = Ref<GameObject>(holder);
    }
    ObjectBuilder builder(source.path());
    GameObject* root = builder.build(source.document(), prototypeHolder_.get(), *prototypes_, "");
    if (!root) {
        return nullptr;
    }
    // Paths inside a template are looked up from its own root, so they cannot reach objects of a
    // scene.
    builder.resolve([root](std::string_view p) { return root->findPath(p); });
    // Remembered in the template itself, so the next call returns at the top. The ref does not own
    // the prototype, and once that has been destroyed the next call builds it anew.
    source.prototype() = Ref<GameObject>(root);
    return root;
}

GameObject* Engine::instantiate(const Template& source, GameObject* parent) {
    // Templates are built once and cloned after that: far cheaper than reading JSON.
    GameObject* proto = prototypeOf(source);
    if (!proto) {
        return nullptr;
    }
    return &instantiate(*proto, parent);
}

GameObject* Engine::instantiate(std::string_view templatePath, GameObject* parent) {
    auto t = Resources::loadTemplate(templatePath);
    if (!t) {
        Log::error(Log::format("instantiate: no template '", templatePath, "'"));
        return nullptr;
    }
    return instantiate(*t, parent);
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = ObjectCloner::clone(*this, original, parent);
    // Takes the original's own flag, not whether it is active in its tree: a prototype under the
    // inactive holder still gives active copies.
    copy.setActive(original.activeSelf());
    return copy;
}

GameObject* Engine::find(std::string_view nameOrPath) const {
    // A slash switches from names to paths. A path is tried in each scene in turn, and a match
    // that is inactive does not end the search in the scenes after it.
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (auto& s : scenes_) {
            if (GameObject* o = s->findPath(nameOrPath); o && o->activeInHierarchy()) {
                return o;
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            // forEachObject cannot be stopped early, so the test of found keeps later matches from
            // replacing the first. Parents come before their children, and hidden objects never
            // match by name.
            if (!found && !o.hidden_ && o.activeInHierarchy() && o.name_ == nameOrPath) {
                found = &o;
            }
        },
        false);
    return found;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Nothing below an inactive object can be active, so the whole branch is left out.
        if (!includeInactive && !o.activeInHierarchy()) {
            return;
        }
        visit(o);
        // Walked by index because a visit may add children, which would invalidate an iterator.
        for (std::size_t i = 0; i < o.children_.size(); ++i) {
            walk(*o.children_[i]);
        }
    };
    for (auto& s : scenes_) {
        if (!s->loaded_) {
            continue;
        }
        for (std::size_t i = 0; i < s->roots_.size(); ++i) {
            walk(*s->roots_[i]);
        }
    }
}

void Engine::forEachComponent(const std::function<void(Component&)>& visit) {
    for (std::size_t i = 0; i < allComponents_.size(); ++i) {
        // Only the object has to be active, so disabled components get the pause, focus and quit
        // calls too. Nulls are the holes left by unregisterComponent.
        if (Component* c = allComponents_[i]; c && c->owner_->activeInHierarchy_) {
            visit(*c);
        }
    }
}

void Engine::sendApplicationPause(bool paused) {
    forEachComponent([paused](Component& c) { c.onApplicationPause(paused); });
}

void Engine::sendApplicationFocus(bool focused) {
    forEachComponent([focused](Component& c) { c.onApplicationFocus(focused); });
}

void Engine::quit() {
    quitRequested_ = true;
    if (quitSent_) {
        return;
    }
    // Set before the callbacks, so a component that calls quit from its own handler does not send
    // them all again.
    quitSent_ = true;
    forEachComponent([](Component& c) { c.onApplicationQuit(); });
}

// ---- destruction ---------------------------------------------------------------

void Engine::teardown(GameObject& object) {
    // Children go first, so an object's own callbacks run after those of the objects below it.
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        teardown(*object.children_[i]);
    }
    // A separate pass: each component of the object gets its onDisable before the first of them
    // gets onDestroy.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.onDisable();
        }
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // onDestroy is the counterpart of awake, so a component that never woke up does not get
        // it.
        if (c.awoken_) {
            c.onDestroy();
        }
        stopAllRoutines(c);
        // The slots outlive the component until the next compact, so their pointers to it are
        // cleared before it is freed.
        for (auto& s : routines_) {
            if (s->owner == &c) {
                s->owner = nullptr;
            }
        }
        unregisterComponent(c);
    }
    object.activeInHierarchy_ = false;
}

void Engine::removeFromOwner(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it != list.end()) {
        // Moved out of the list before it is freed, so code that runs during its destruction does
        // not meet it there.
        auto owned = std::move(*it);
        list.erase(it);
        owned.reset();
    }
}

void Engine::destroyNow(GameObject& object) {
    object.destroyQueued_ = true;
    teardown(object);
    removeFromOwner(object);
}

void Engine::processDestroys() {
    // Callbacks may queue further destruction, so the queues are drained in rounds. After eight
    // rounds the rest stays queued for the next frame, which keeps objects that go on replacing
    // themselves from hanging this one.
    for (std::size_t guard = 0; guard < 8 && (!componentDestroyQueue_.empty() || !destroyQueue_.empty());
         ++guard) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) {
                continue;
            }
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            if (c->awoken_) {
                c->onDestroy();
            }
            stopAllRoutines(*c);
            for (auto& s : routines_) {
                if (s->owner == c) {
                    s->owner = nullptr;
                }
            }
            unregisterComponent(*c);
            auto& list = c->owner_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            // The ref is null when the object went earlier in this round, for example a child
            // queued together with its parent.
            if (GameObject* o = ref.get()) {
                destroyNow(*o);
            }
        }
    }
    for (const auto& name : unloadQueue_) {
        auto it = std::find_if(scenes_.begin(), scenes_.end(),
                               [&](auto& s) { return s->unloading_ && s->name_ == name; });
        if (it == scenes_.end()) {
            continue;
        }
        Scene& scene = **it;
        while (!scene.roots_.empty()) {
            destroyNow(*scene.roots_.back());
        }
        if (active_ == &scene) {
            // This may pick the very scene that is going, when it sits in slot 1; the check after
            // the erase then takes the last scene left.
            active_ = scenes_.size() > 1 ? scenes_[1].get() : scenes_[0].get();
        }
        // The name is copied because the event is raised after the scene has been freed.
        std::string unloaded = scene.name_;
        scenes_.erase(it);
        if (active_ == nullptr ||
            std::none_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == active_; })) {
            active_ = scenes_.back().get();
        }
        sceneUnloaded.raise(unloaded);
    }
    unloadQueue_.clear();
}

// Closes the holes that removed components left in a list, renumbering the slots. The walks
// skip holes, so this waits until they are an eighth of the list: objects go every frame, and
// renumbering thousands of components for a few of them cost more than the holes do.
bool Engine::worthCompacting(std::size_t holes, std::size_t size) {
    // The division rounds down: 800 entries wait for 100 holes, while in a list of fewer than 16 a
    // single hole is enough.
    return holes > 0 && holes >= size / 8;
}

void Engine::compactList(std::vector<Component*>& list, std::size_t Component::*slot, std::size_t& holes) {
    if (!worthCompacting(holes, list.size())) {
        return;
    }
    // The write index never passes the read index, so entries move down in place and keep their
    // order.
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        if (Component* c = list[r]) {
            c->*slot = w;
            list[w++] = c;
        }
    }
    list.resize(w);
    holes = 0;
}

void Engine::compactUpdateList() {
    if (!worthCompacting(holes_, updateList_.size())) {
        return;
    }
    std::size_t w = 0;
    for (std::size_t r = 0; r < updateList_.size(); ++r) {
        if (Component* c = updateList_[r]) {
            c->updateSlot_ = w;
            // The bits move along with their component; left behind, they would switch on the
            // updates of whichever one takes that slot.
            updateWants_[w] = updateWants_[r];
            updateList_[w++] = c;
        }
    }
    updateList_.resize(w);
    updateWants_.resize(w);
    holes_ = 0;
}

void Engine::compact() {
    compactUpdateList();
    compactList(allComponents_, &Component::allSlot_, allHoles_);
    // Slots are freed here and not where a routine ends, because runRoutines and startRoutine hold
    // raw pointers to them while a routine runs.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](auto& s) { return s->stopped || s->routine.done() || !s->owner; }),
                    routines_.end());
}

} // namespace engine
