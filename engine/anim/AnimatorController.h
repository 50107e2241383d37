#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// The shared description of a state machine: parameters, states (each with a clip or
// just a length) and the transitions between them. Animators play it; it never changes
// while they do.
//
// JSON form:
//   {"parameters":[{"name":"trigger","type":"Trigger"},{"name":"speed","type":"Float","default":1}],
//    "defaultState":"Enter",
//    "states":[{"name":"Enter","clip":"Anim/ScreenIn","length":0.5,"speed":1,"loop":false,"tag":"",
//               "behaviours":[{"type":"SomeBehaviour","fields":{...}}]}],
//    "transitions":[{"from":"Enter","to":"Exit","conditions":[{"parameter":"trigger"}]},
//                   {"from":"Exit","to":"Hidden","exitTime":1.0,"duration":0.1}]}
// "from":"Any" (or "*") leaves from every state. Condition modes: If, IfNot, Greater,
// Less, Equals, NotEqual with a "threshold".
class AnimatorController {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultValue = 0; // bools and triggers: non-zero is set
    };
    struct Condition {
        std::string parameter;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        bool hasExitTime = false;
        float exitTime = 1; // normalised time of the source state
        float duration = 0; // seconds of pose blend into the new state
        bool canTransitionToSelf = false;
        std::vector<Condition> conditions;
    };
    struct Behaviour {
        std::string type;
        nlohmann::ordered_json fields;
    };
    struct State {
        std::string name;
        std::string tag;
        std::shared_ptr<const AnimationClip> clip;
        float length = 0; // the clip's length unless given
        float speed = 1;
        bool loop = false;
        std::vector<Behaviour> behaviours;
    };

    static constexpr int kAnyState = -1;

    // Nothing (logged, naming `source`) when the document is not a state machine.
    static std::optional<AnimatorController> fromJson(const nlohmann::ordered_json& json,
                                                      std::string_view source);
    // Read once per resource and shared; null (logged) when missing or bad.
    static std::shared_ptr<const AnimatorController> load(std::string_view resourcePath);
    static void clearCache();

    int addParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    int addState(State state);
    // A state with just a length (and optionally a clip), for building machines in code.
    int addState(std::string name, float length, bool loop = false);
    void addTransition(Transition transition);
    void setDefaultState(int index) { defaultState_ = index; }

    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

private:
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = 0;
};

} // namespace engine
