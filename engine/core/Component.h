#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;

// A behaviour attached to a GameObject. The engine calls the callbacks below in the
// usual order: awake once (when the object is first active), onEnable / onDisable as
// it becomes active and enabled or stops being so, start before the first update,
// then update, lateUpdate each frame, and onDestroy at the end.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The registered type name (set by ENGINE_COMPONENT).
    virtual const char* typeName() const = 0;
    // The serialised fields; see FieldVisitor.
    virtual void fields(FieldVisitor&) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The defaults note that the component has no per-frame work, so the engine stops
    // calling them; an override is called every frame.
    virtual void update();
    virtual void lateUpdate();
    // Whether the type overrides update / lateUpdate (set by ENGINE_COMPONENT), so that
    // components without per-frame work never enter the frame's lists at all.
    virtual bool overridesUpdate() const { return true; }
    virtual bool overridesLateUpdate() const { return true; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    // A message sent by name (clip events, answers from the platform); true when handled.
    virtual bool onMessage(std::string_view /*method*/, const std::any& /*argument*/) { return false; }

    // Starts a routine owned by this component; its first part runs inside this call.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const;

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable delivered and onDisable not yet
    bool registered_ = false;
    bool hasRoutines_ = false;
    bool destroyQueued_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool startQueued_ = false; // in the engine's list of components waiting for start
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
    std::size_t allSlot_ = static_cast<std::size_t>(-1);
};

} // namespace engine

// Declares a component's registered type name; register it with ENGINE_REGISTER_COMPONENT.
#define ENGINE_COMPONENT(Type)                                                                               \
public:                                                                                                      \
    static constexpr const char* kTypeName = #Type;                                                          \
    const char* typeName() const override {                                                                  \
        return kTypeName;                                                                                    \
    }                                                                                                        \
    bool overridesUpdate() const override {                                                                  \
        return !std::is_same_v<decltype(&Type::update), void (::engine::Component::*)()>;                    \
    }                                                                                                        \
    bool overridesLateUpdate() const override {                                                              \
        return !std::is_same_v<decltype(&Type::lateUpdate), void (::engine::Component::*)()>;                \
    }
