#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// A node of the scene graph: a name, tag, layer, active flag, transform, ordered
// children and components. Objects belong to a scene; hold them through Ref.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Sets the layer on this object and all its descendants.
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under a new parent (null for the scene root). By default the
    // world pose is kept; pass false to keep the local pose instead.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    GameObject* findChild(std::string_view name) const;
    // A path of child names separated by '/', e.g. "Body/Head"; "" or "." is this object.
    GameObject* findPath(std::string_view path) const;
    std::string path() const;
    bool isChildOf(const GameObject& ancestor) const;
    GameObject& root();

    Scene* scene() const { return scene_; }
    // Hidden objects are left out of name searches (persistent helper hosts).
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

    template <class T> T* getComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        appendComponents(out);
        return out;
    }
    // Adds this object's components of type T to `out`, without a list of its own.
    template <class T> void appendComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) {
                out.push_back(t);
            }
        }
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) {
            if (T* t = getComponent<T>()) {
                return t;
            }
        }
        for (auto& child : children_) {
            if (T* t = child->getComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->getComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls onMessage(method, argument) on every enabled component; true if any handled it.
    bool sendMessage(std::string_view method, const std::any& argument = {});
    void sendTriggerEnter(Collider& other);
    void sendTriggerExit(Collider& other);
    void sendBecameVisible();
    void sendBecameInvisible();

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    Component& attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void wake(Component& component);
    void setSceneRecursive(Scene* scene);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_) {
            appendComponents(out);
        }
        for (auto& child : children_) {
            child->collectInChildren(out, includeInactive);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // true once placed in a loaded scene under active parents
    bool hidden_ = false;
    bool destroyQueued_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}

template <class T> bool detail::RefFieldOf<T>::assignObject(GameObject* object) {
    if (!object) {
        ref_.reset();
        return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        ref_ = Ref<T>(object);
        return true;
    } else {
        if (T* c = object->getComponent<T>()) {
            ref_ = Ref<T>(c);
            return true;
        }
        return false;
    }
}

} // namespace engine
