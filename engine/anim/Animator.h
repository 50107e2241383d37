#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/PoseMixer.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

// Plays a state machine (an AnimatorController) on an object: one current state,
// transitions taken on parameters and exit times, and state behaviours told when a
// state is entered, updated and left. The old state's exit always comes before the new
// state's enter, and every state gets at least one update before it is left.
//
// While enabled it advances after the frame's updates; a disabled animator can still
// be moved on by hand with update(dt). Enabling it again starts it over from the
// default state with the parameters at their defaults.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)

    // Resource path of the state machine's JSON.
    std::string controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    void fields(FieldVisitor& v) override;

    void setController(std::shared_ptr<const AnimatorController> machine);
    const AnimatorController* runtimeController() const;

    // Moves the machine on by `dt` seconds (times `speed`), whether enabled or not. The
    // machine runs from lateUpdate, so hiding the per-frame update() is intended (clang
    // warns about it; the component registry must still see that update() is not ours).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    void update(float dt);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    // Back to the default state with default parameters, at the next update.
    void rebind();
    // Jumps to `state` at once (its exit and enter run inside this call).
    bool play(std::string_view state, float normalizedTime = 0);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    AnimatorStateInfo getCurrentStateInfo(int layerIndex = 0) const;
    bool hasState(std::string_view name) const;
    bool isInTransition(int layerIndex = 0) const;

    // The behaviours made for this animator, in state order.
    template <class T> T* getBehaviour() const {
        for (auto& list : behaviours_) {
            for (auto& b : list) {
                if (auto* t = dynamic_cast<T*>(b.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getBehaviours() const {
        std::vector<T*> out;
        for (auto& list : behaviours_) {
            for (auto& b : list) {
                if (auto* t = dynamic_cast<T*>(b.get())) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }
    // Attaches a behaviour to a state in code; null when the state does not exist.
    StateMachineBehaviour* addBehaviour(std::string_view state,
                                        std::unique_ptr<StateMachineBehaviour> behaviour);

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

private:
    struct Value {
        float number = 0;
        bool set = false;
    };
    struct Binding {
        int channel = -1;
        AnimationClip::Curve::Cursor cursor;
    };
    enum class Call { Enter, Update, Exit };

    bool ensureBuilt();
    void makeBehaviours();
    void resetParameters();
    Value* parameter(std::string_view name, AnimatorParameterType type);
    const Value* parameter(std::string_view name, AnimatorParameterType type) const;
    AnimatorStateInfo info(int state, double time) const;
    // Calls the behaviours of `state`; false when a callback moved the machine elsewhere.
    bool notify(int state, Call call);
    bool conditionsHold(const AnimatorController::Transition& t) const;
    const AnimatorController::Transition* pickTransition() const;
    void consumeTriggers(const AnimatorController::Transition& t);
    void collectEvents(int state, double from, double to, bool includeFrom);
    void writePose();
    void sampleState(int state, double time, float weight);

    std::shared_ptr<const AnimatorController> machine_;
    bool triedLoad_ = false;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> retired_;
    std::shared_ptr<const AnimatorController> retiredMachine_;
    std::vector<Value> values_;
    int current_ = -1;
    double time_ = 0;
    bool entered_ = false;
    bool freshState_ = false; // no update yet in the current state: an event at its start still counts
    int previous_ = -1;
    double previousTime_ = 0;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    std::uint64_t moves_ = 0;
    PoseMixer mixer_;
    std::vector<std::vector<Binding>> bindings_;
    std::uint32_t boundVersion_ = 0;
    std::vector<std::size_t> eventScratch_;
    std::vector<AnimationEvent> pendingEvents_;
};

} // namespace engine
