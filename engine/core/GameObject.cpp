/*
 * Maintains the object tree and turns changes in it into component callbacks. Each object is owned
 * by a unique_ptr in its parent's child list or, for a root, in its scene's root list, so
 * reparenting means moving that pointer. The effective active state is cached per object and flows
 * downwards through refreshActive, which wakes or disables components and registers them with the
 * engine. Callbacks may attach components or change the state again, so those loops go by index
 * and reread the size.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives the object it refers to.
    children_.clear();
    // Clearing in the body lets component destructors run while the name and transform still
    // exist.
    components_.clear();
}

void GameObject::setLayer(int layer) {
    // Layers run from 0 to 31; anything else falls back to 0, so 31 is kept while 32 and -1 both
    // become 0.
    layer_ = layer >= 0 && layer < 32 ? layer : 0;
}

void GameObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (auto& c : children_) {
        c->setLayerRecursively(layer);
    }
}

namespace {
// For a root the scene stands in for the parent: it counts as active once loaded, and a root
// without a scene is inactive.
bool parentIsActive(const GameObject& o) {
    if (o.parent()) {
        return o.parent()->activeInHierarchy();
    }
    return o.scene() && o.scene()->isLoaded();
}
} // namespace

void GameObject::setActive(bool active) {
    // The wish is stored even under an inactive parent; it takes effect when that parent becomes
    // active and refreshes its children.
    activeSelf_ = active;
    refreshActive(parentIsActive(*this));
}

// Awake once, then onEnable when the component is enabled; awake may deactivate the object.
void GameObject::wake(Component& c) {
    if (!c.awoken_) {
        // Set before the calls below, so that an awake which leads back here does not run twice.
        c.awoken_ = true;
        Engine::current().registerComponent(c);
        c.awake();
    }
    // Tested after awake, which may have disabled the component or toggled the object off and on.
    // In the second case the nested call has already run onEnable, and enabledCalled_ prevents a
    // repeat.
    if (activeInHierarchy_ && c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        Engine::current().queueStart(c);
        c.onEnable();
    }
}

void GameObject::refreshActive(bool parentActive) {
    // An object queued for destruction stays inactive whatever its parent does.
    bool now = parentActive && activeSelf_ && !destroyQueued_;
    // Children depend only on this value, so when it is unchanged the whole subtree can be
    // skipped.
    if (now == activeInHierarchy_) {
        return;
    }
    // Stored before any callback, so callbacks see the new state and a nested setActive compares
    // against it.
    activeInHierarchy_ = now;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Engine::refreshWants(*components_[i]);
    }
    if (now) {
        // Stops as soon as a callback deactivates the object. A component attached by a callback
        // is woken in attach, and reaching it again here does nothing.
        for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            wake(*components_[i]);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            // Only a component that got onEnable gets onDisable, but routines are stopped for
            // disabled ones too.
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.onDisable();
            }
            c.stopAllRoutines();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Passes the member rather than `now`, since a callback above may have changed the state
        // in the meantime.
        children_[i]->refreshActive(activeInHierarchy_);
    }
}

void GameObject::setSceneRecursive(Scene* scene) {
    // Between two loaded scenes an object stays in reach of the type searches (pools move
    // coins that way all the time); only one coming from elsewhere changes what they find.
    const bool bothLoaded = scene_ && scene_->isLoaded() && scene && scene->isLoaded();
    if (scene_ != scene && !bothLoaded) {
        Engine::contentChanged();
    }
    scene_ = scene;
    for (auto& c : children_) {
        c->setSceneRecursive(scene);
    }
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return *o;
}

// An object counts as a child of itself, since the walk starts at `this`.
bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    // Moving an object under itself or a descendant would close a cycle, so it is ignored, as is a
    // move to the current parent.
    if (newParent == parent_ || newParent == this || (newParent && newParent->isChildOf(*this))) {
        return;
    }
    glm::vec3 worldPos = transform_.position();
    glm::quat worldRot = transform_.rotation();
    glm::vec3 worldScale = transform_.lossyScale();

    // A parentless object must have a scene here, because its owning pointer is looked up among
    // that scene's roots.
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) {
        Log::error(Log::format("setParent: ", name_, " is not where its parent says"));
        return;
    }
    // The pointer is taken out before the erase; erasing it while still filled would destroy this
    // object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    // Without a new parent the object becomes the last root of the scene it is already in.
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    auto& to = newParent ? newParent->children_ : targetScene->roots_;
    to.push_back(std::move(self));
    parent_ = newParent;
    if (targetScene != scene_) {
        setSceneRecursive(targetScene);
    }
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1);
        // Local scale is world scale divided by the parent's, per axis: 6 under a parent scale of
        // 2 gives 3, and under 0 it stays 6.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
    }
    transform_.markDirty();
    // Comes last, so that callbacks it triggers find the object fully linked in its new place.
    refreshActive(parentIsActive(*this));
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = siblingIndex();
    if (current < 0) {
        return;
    }
    int last = static_cast<int>(list.size()) - 1;
    // The index refers to the list after the move: in A, B, C, D, sending A to 2 leaves B, C, D
    // and then inserts to give B, C, A, D.
    int target = std::clamp(index, 0, last);
    auto self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, std::move(self));
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

// Walks relative to this object: ".." steps to the parent, while "." and empty parts stay put, so
// "A//B/" equals "A/B". An empty path yields the object itself, and a missing child or stepping
// above a root yields null.
GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* o = this;
    while (o && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") {
            o = part == ".." ? o->parent_ : o->findChild(part);
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before wake, so awake can already reach its object. On an inactive object
    // waking waits for refreshActive.
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        wake(c);
    }
    return c;
}

bool GameObject::sendMessage(std::string_view method, const std::any& argument) {
    bool handled = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.awoken_ && !c.destroyQueued_) {
            // The call stands left of the ||, so later components still get the message after one
            // has handled it. Disabled components receive it too, provided they have been awoken.
            handled = c.onMessage(method, argument) || handled;
        }
    }
    return handled;
}

void GameObject::sendTriggerEnter(Collider& other) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->awoken_ && !components_[i]->destroyQueued_) {
            components_[i]->onTriggerEnter(other);
        }
    }
}

void GameObject::sendTriggerExit(Collider& other) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->awoken_ && !components_[i]->destroyQueued_) {
            components_[i]->onTriggerExit(other);
        }
    }
}

void GameObject::sendBecameVisible() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->awoken_) {
            components_[i]->onBecameVisible();
        }
    }
}

void GameObject::sendBecameInvisible() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->awoken_) {
            components_[i]->onBecameInvisible();
        }
    }
}

} // namespace engine
