/*
 * Builds state machines from JSON or from calls in code, and shares the loaded ones by path.
 * fromJson() reads parameters, then states, then transitions; the order matters, because
 * transitions and their conditions are checked against the names already added. Most faults in the
 * structure are logged and reject the whole document, so a caller gets a complete machine or none.
 * load() puts a cache in front of this, and the machines it hands out are const and may be shared
 * by several users.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/ClipTime.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <cctype>
#include <cmath>
#include <map>

namespace engine {

namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// A value of another type counts as missing, so a number under a text key gives the fallback.
std::string textOr(const nlohmann::ordered_json& j, const char* key, std::string fallback = {}) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::move(fallback);
}

std::optional<float> numberOf(const nlohmann::ordered_json& j, const char* key) {
    if (j.contains(key) && j[key].is_number() && std::isfinite(j[key].get<double>())) {
        return ClipTime::narrow(j[key].get<double>());
    }
    // Lets a Bool parameter write its default as true or false, which become 1 and 0.
    if (j.contains(key) && j[key].is_boolean()) {
        return j[key].get<bool>() ? 1.0f : 0.0f;
    }
    return std::nullopt;
}

std::optional<AnimatorParameterType> parseType(std::string_view name) {
    std::string n = lowered(name);
    if (n == "float") {
        return AnimatorParameterType::Float;
    }
    if (n == "int" || n == "integer") {
        return AnimatorParameterType::Int;
    }
    if (n == "bool") {
        return AnimatorParameterType::Bool;
    }
    if (n == "trigger") {
        return AnimatorParameterType::Trigger;
    }
    return std::nullopt;
}

std::optional<AnimatorConditionMode> parseMode(std::string_view name) {
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"if", AnimatorConditionMode::If},           {"ifnot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notequal", AnimatorConditionMode::NotEqual}};
    std::string n = lowered(name);
    for (auto& [key, mode] : modes) {
        if (n == key) {
            return mode;
        }
    }
    // An empty name ends here too, which is how a condition that is not an object gets refused.
    return std::nullopt;
}

bool readParameters(AnimatorController& c, const nlohmann::ordered_json& json, std::string_view source) {
    // The list is optional, but once it is there a single bad entry fails the whole machine.
    if (!json.contains("parameters")) {
        return true;
    }
    if (!json["parameters"].is_array()) {
        Log::error(Log::format(source, ": parameters must be a list"));
        return false;
    }
    for (const auto& p : json["parameters"]) {
        auto type = p.is_object() ? parseType(textOr(p, "type")) : std::nullopt;
        std::string name = p.is_object() ? textOr(p, "name") : std::string();
        if (name.empty() || !type) {
            Log::error(
                Log::format(source, ": a parameter needs a name and a type (Float, Int, Bool, Trigger)"));
            return false;
        }
        c.addParameter(name, *type, numberOf(p, "default").value_or(0));
    }
    return true;
}

bool readStates(AnimatorController& c, const nlohmann::ordered_json& json, std::string_view source) {
    if (!json.contains("states") || !json["states"].is_array() || json["states"].empty()) {
        Log::error(Log::format(source, ": a state machine needs a list of states"));
        return false;
    }
    for (const auto& s : json["states"]) {
        AnimatorController::State state;
        state.name = s.is_object() ? textOr(s, "name") : std::string();
        // Names must differ because transitions, play() and the default state all find a state by
        // name, and a second one could not be reached.
        if (state.name.empty() || c.stateIndex(state.name) >= 0) {
            Log::error(Log::format(source, ": every state needs a name of its own"));
            return false;
        }
        state.tag = textOr(s, "tag");
        // The clip sets length and loop first, and the explicit keys below may then override them:
        // a 2 second clip with "length" 1.5 makes a 1.5 second state. If the clip does not load,
        // the state is still added without one.
        if (std::string clip = textOr(s, "clip"); !clip.empty()) {
            state.clip = AnimationClip::load(clip);
            if (state.clip) {
                state.length = state.clip->length();
                state.loop = state.clip->wrapMode() == WrapMode::Loop;
            }
        }
        if (auto len = numberOf(s, "length")) {
            state.length = std::max(*len, 0.0f);
        }
        if (auto speed = numberOf(s, "speed")) {
            state.speed = *speed;
        }
        if (s.contains("loop") && s["loop"].is_boolean()) {
            state.loop = s["loop"].get<bool>();
        }
        if (s.contains("behaviours") && s["behaviours"].is_array()) {
            for (const auto& b : s["behaviours"]) {
                std::string type =
                    b.is_string() ? b.get<std::string>() : (b.is_object() ? textOr(b, "type") : "");
                // Only this entry is dropped; unlike a nameless state, it does not fail the
                // machine.
                if (type.empty()) {
                    Log::error(Log::format(source, ": a behaviour of state ", state.name, " has no type"));
                    continue;
                }
                // A behaviour may be a plain type name or an object with "fields". Without fields
                // a null value is stored, which the Animator does not try to read.
                state.behaviours.push_back(
                    {type, b.is_object() && b.contains("fields") ? b["fields"] : nlohmann::ordered_json()});
            }
        }
        c.addState(std::move(state));
    }
    return true;
}

bool readTransitions(AnimatorController& c, const nlohmann::ordered_json& json, std::string_view source) {
    if (!json.contains("transitions")) {
        return true;
    }
    if (!json["transitions"].is_array()) {
        Log::error(Log::format(source, ": transitions must be a list"));
        return false;
    }
    for (const auto& t : json["transitions"]) {
        if (!t.is_object()) {
            Log::error(Log::format(source, ": a transition must be an object"));
            return false;
        }
        AnimatorController::Transition tr;
        // A missing "from" means any state. The word is matched in any case and before the state
        // names, so a state called "Any" cannot be named as a source. Other names must match
        // exactly.
        std::string from = textOr(t, "from", "Any");
        tr.from =
            (from == "*" || lowered(from) == "any") ? AnimatorController::kAnyState : c.stateIndex(from);
        tr.to = c.stateIndex(textOr(t, "to"));
        if (tr.to < 0 || (tr.from < 0 && tr.from != AnimatorController::kAnyState)) {
            Log::error(Log::format(source, ": a transition names a state that does not exist (", from, " -> ",
                                   textOr(t, "to"), ")"));
            return false;
        }
        // The key's presence matters, not only its value. An exit time of 0 is always reached and
        // carries the state's elapsed time into the next one; without the key nothing is carried.
        // The value is a fraction of the state's length, so 0.5 in a 4 second state is reached at
        // 2 seconds.
        if (auto e = numberOf(t, "exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = std::max(*e, 0.0f);
        }
        tr.duration = std::max(numberOf(t, "duration").value_or(0), 0.0f);
        tr.canTransitionToSelf = t.contains("canTransitionToSelf") && t["canTransitionToSelf"].is_boolean() &&
                                 t["canTransitionToSelf"].get<bool>();
        if (t.contains("conditions") && t["conditions"].is_array()) {
            for (const auto& cond : t["conditions"]) {
                AnimatorController::Condition k;
                k.parameter = cond.is_object() ? textOr(cond, "parameter") : std::string();
                auto mode = parseMode(cond.is_object() ? textOr(cond, "mode", "If") : "");
                // An entry that is not an object arrives here with an empty parameter name and no
                // mode, so it is refused as well.
                if (c.parameterIndex(k.parameter) < 0 || !mode) {
                    Log::error(Log::format(source, ": a condition names an unknown parameter or mode (\"",
                                           k.parameter, "\")"));
                    return false;
                }
                k.mode = *mode;
                k.threshold = numberOf(cond, "threshold").value_or(0);
                tr.conditions.push_back(std::move(k));
            }
        }
        c.addTransition(std::move(tr));
    }
    return true;
}

} // namespace

std::optional<AnimatorController> AnimatorController::fromJson(const nlohmann::ordered_json& json,
                                                               std::string_view source) {
    if (!json.is_object()) {
        Log::error(Log::format(source, ": a state machine must be a JSON object"));
        return std::nullopt;
    }
    AnimatorController c;
    // The || chain stops at the first reader that fails, so later ones never run on a half-filled
    // machine.
    if (!readParameters(c, json, source) || !readStates(c, json, source) ||
        !readTransitions(c, json, source)) {
        return std::nullopt;
    }
    // Looked up last, when the states are known. A missing or empty key leaves the index at its
    // initial value.
    if (std::string def = textOr(json, "defaultState"); !def.empty()) {
        int index = c.stateIndex(def);
        if (index < 0) {
            Log::error(Log::format(source, ": the default state ", def, " does not exist"));
            return std::nullopt;
        }
        c.defaultState_ = index;
    }
    return c;
}

namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>>& cache() {
    // Made on first use, so it is ready even if a load happens while other statics are still being
    // set up.
    static std::map<std::string, std::shared_ptr<const AnimatorController>> map;
    return map;
}
} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view resourcePath) {
    // Paths that differ only in case share one entry.
    std::string key = lowered(resourcePath);
    if (auto it = cache().find(key); it != cache().end()) {
        return it->second;
    }
    std::shared_ptr<const AnimatorController> result;
    if (auto json = Resources::loadJson(resourcePath)) {
        if (auto parsed = fromJson(*json, resourcePath)) {
            result = std::make_shared<const AnimatorController>(std::move(*parsed));
        }
    } else {
        Log::error(Log::format("state machine not found: ", resourcePath));
    }
    // Failures are stored as null as well, so a missing or broken file is read and logged once,
    // until clearCache().
    cache().emplace(key, result);
    return result;
}

// Machines in use live on through their shared pointers; only later loads read the files again.
void AnimatorController::clearCache() {
    cache().clear();
}

// The index returned stays valid, since parameters are only ever appended. An Animator sizes its
// values from this list when it resets, so add parameters before handing the machine over.
int AnimatorController::addParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    parameters_.push_back({std::move(name), type, defaultValue});
    return static_cast<int>(parameters_.size() - 1);
}

// Takes the state as it is; the check for unique names is made by the JSON reader only.
int AnimatorController::addState(State state) {
    states_.push_back(std::move(state));
    return static_cast<int>(states_.size() - 1);
}

int AnimatorController::addState(std::string name, float length, bool loop) {
    State s;
    s.name = std::move(name);
    // Negative and non-finite lengths become 0, which makes a state that counts as played through
    // on entry.
    s.length = std::isfinite(length) ? std::max(length, 0.0f) : 0.0f;
    s.loop = loop;
    return addState(std::move(s));
}

// The order of adding is the order of choice: among transitions that are due, the Animator takes
// the first, with those from any state ahead of the rest.
void AnimatorController::addTransition(Transition transition) {
    transitions_.push_back(std::move(transition));
}

// Compares exactly, including case, and gives the first match. The -1 for an unknown name must be
// checked before it is used as an index.
int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
