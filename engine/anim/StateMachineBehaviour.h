#pragma once

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;

// Code attached to one state of an Animator's state machine. Each Animator owns its
// own instances, made from the type names its controller lists, and keeps them for
// its whole life (a rebind does not replace them).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual const char* typeName() const { return "StateMachineBehaviour"; }
    // Fields set from the controller's JSON.
    virtual void fields(FieldVisitor&) {}

    virtual void onStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    // Every update the state is current, before any transition out of it is taken.
    virtual void onStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void onStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static void registerType(std::string name, Factory factory);
    // Null when no behaviour type has that name.
    static std::unique_ptr<StateMachineBehaviour> create(std::string_view name);

    template <class T> struct Registrar {
        Registrar() {
            registerType(T::kTypeName, [] { return std::make_unique<T>(); });
        }
    };
};

} // namespace engine

// Declares a behaviour's registered type name (opens a public: section).
#define ENGINE_STATE_BEHAVIOUR(Type)                                                                         \
public:                                                                                                      \
    static constexpr const char* kTypeName = #Type;                                                          \
    const char* typeName() const override {                                                                  \
        return kTypeName;                                                                                    \
    }

// Registers a behaviour type by its name; put it in the behaviour's .cpp at namespace scope.
#define ENGINE_REGISTER_STATE_BEHAVIOUR(Type)                                                                \
    static const ::engine::StateMachineBehaviour::Registrar<Type> ENGINE_REGISTER_CAT(kBehaviourRegistrar_,  \
                                                                                      __LINE__)
