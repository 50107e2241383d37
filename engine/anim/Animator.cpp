/*
 * Runs one layer of a state machine and turns its clips into a pose. Each update() advances the
 * current state, tells its behaviours, follows the transitions that are due, writes the blended
 * pose and only then sends the clip events it gathered. Any callback may call play(), rebind() or
 * setController(); these raise moves_, by which notify() sees that the machine was moved and the
 * caller drops the rest of its step. behaviours_, bindings_ and values_ run parallel to the
 * machine's states and parameters, so they are rebuilt or reset when the machine changes.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/ClipTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <any>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {
// Ends a round trip that would never end by itself: states of no length with an exit time pass the
// same carried time on undiminished.
constexpr int kMaxTransitionsPerUpdate = 8;
}

void Animator::fields(FieldVisitor& v) {
    v("controller", controller);
    v("updateMode", updateMode);
    v("speed", speed);
}

void Animator::awake() {
    ensureBuilt();
}

void Animator::onEnable() {
    rebind();
}

void Animator::lateUpdate() {
    update(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// The flag is set before loading, so a path that fails is not tried again on every update.
// setController() sets it as well, so a machine given in code, even a null one, is not replaced by
// the one at the path. A machine without states counts as not built.
bool Animator::ensureBuilt() {
    if (!machine_ && !triedLoad_) {
        triedLoad_ = true;
        if (!controller.empty()) {
            setController(AnimatorController::load(controller));
        }
    }
    return machine_ && !machine_->states().empty();
}

void Animator::setController(std::shared_ptr<const AnimatorController> machine) {
    auto previous = std::move(machine_);
    machine_ = std::move(machine);
    triedLoad_ = true;
    makeBehaviours();
    // Must come after makeBehaviours(), which clears retiredMachine_. A callback of the old
    // machine may still be running, so that machine is held until the next update.
    retiredMachine_ = std::move(previous);
    rebind();
}

const AnimatorController* Animator::runtimeController() const {
    return machine_.get();
}

void Animator::makeBehaviours() {
    // A behaviour may swap the machine from inside its own callback; it is kept alive
    // until the next update so that the callback can return safely.
    retired_ = std::move(behaviours_);
    retiredMachine_ = nullptr;
    behaviours_.clear();
    if (!machine_) {
        return;
    }
    const auto& states = machine_->states();
    // One list for each state, even if it stays empty, because addBehaviour() and notify() index
    // this by state number.
    behaviours_.resize(states.size());
    std::string source = controller.empty() ? std::string("state machine") : controller;
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (const auto& entry : states[i].behaviours) {
            auto b = StateMachineBehaviour::create(entry.type);
            if (!b) {
                Log::error(
                    Log::format(source, ": state ", states[i].name, ": unknown behaviour type ", entry.type));
                continue;
            }
            if (entry.fields.is_object()) {
                ObjectBuilder builder(source);
                JsonFieldReader reader(entry.fields, builder, states[i].name + "/" + entry.type);
                b->fields(reader);
                reader.finish();
            }
            behaviours_[i].push_back(std::move(b));
        }
    }
}

StateMachineBehaviour* Animator::addBehaviour(std::string_view state,
                                              std::unique_ptr<StateMachineBehaviour> b) {
    if (!ensureBuilt() || !b) {
        return nullptr;
    }
    int index = machine_->stateIndex(state);
    if (index < 0) {
        return nullptr;
    }
    // The returned pointer stays valid when the list grows, since the list holds owning pointers.
    // A later setController() retires behaviours added here; they are not made again.
    behaviours_[index].push_back(std::move(b));
    return behaviours_[index].back().get();
}

// Both halves of a value come from the one default number: a default of 1 gives a Bool that is
// set, and 0 one that is not.
void Animator::resetParameters() {
    values_.clear();
    if (!machine_) {
        return;
    }
    for (const auto& p : machine_->parameters()) {
        values_.push_back({p.defaultValue, p.defaultValue != 0});
    }
}

// Leaves the current state without telling its behaviours. With entered_ false the next update()
// enters the default state, and raising moves_ stops a notify() that is under way.
void Animator::rebind() {
    current_ = -1;
    entered_ = false;
    time_ = 0;
    previous_ = -1;
    resetParameters();
    mixer_.rebind();
    ++moves_;
}

const Animator::Value* Animator::parameter(std::string_view name, AnimatorParameterType type) const {
    if (!machine_) {
        return nullptr;
    }
    int index = machine_->parameterIndex(name);
    if (index < 0 || machine_->parameters()[index].type != type) {
        Log::warning(
            Log::format("Animator on ", gameObject().name(), ": no parameter \"", name, "\" of that type"));
        return nullptr;
    }
    return &values_[index];
}

// Builds the machine first, so the setters work before awake(). The const overload, used by the
// getters, cannot load anything and finds no parameter until the machine exists.
Animator::Value* Animator::parameter(std::string_view name, AnimatorParameterType type) {
    ensureBuilt();
    return const_cast<Value*>(static_cast<const Animator*>(this)->parameter(name, type));
}

void Animator::setTrigger(std::string_view name) {
    if (Value* v = parameter(name, AnimatorParameterType::Trigger)) {
        v->set = true;
    }
}

void Animator::resetTrigger(std::string_view name) {
    if (Value* v = parameter(name, AnimatorParameterType::Trigger)) {
        v->set = false;
    }
}

void Animator::setBool(std::string_view name, bool value) {
    if (Value* v = parameter(name, AnimatorParameterType::Bool)) {
        v->set = value;
    }
}

bool Animator::getBool(std::string_view name) const {
    const Value* v = parameter(name, AnimatorParameterType::Bool);
    return v && v->set;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Value* v = parameter(name, AnimatorParameterType::Float)) {
        v->number = std::isfinite(value) ? value : 0.0f;
    }
}

float Animator::getFloat(std::string_view name) const {
    const Value* v = parameter(name, AnimatorParameterType::Float);
    return v ? v->number : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    if (Value* v = parameter(name, AnimatorParameterType::Int)) {
        v->number = static_cast<float>(value);
    }
}

int Animator::getInteger(std::string_view name) const {
    const Value* v = parameter(name, AnimatorParameterType::Int);
    // Integers are kept as floats. 2147483647 is stored as 2147483648, which does not fit an int,
    // so the upper bound is 2147483520, the largest float below that.
    return v ? static_cast<int>(std::clamp(v->number, -2147483648.0f, 2147483520.0f)) : 0;
}

bool Animator::hasState(std::string_view name) const {
    return machine_ && machine_->stateIndex(name) >= 0;
}

bool Animator::isInTransition(int /*layerIndex*/) const {
    return previous_ >= 0;
}

// The time is not wrapped for loops: 3 seconds in a 2 second state gives 1.5. A state number out
// of range, such as the -1 left by rebind(), gives an empty info.
AnimatorStateInfo Animator::info(int state, double time) const {
    AnimatorStateInfo i;
    if (!machine_ || state < 0 || static_cast<std::size_t>(state) >= machine_->states().size()) {
        return i;
    }
    const auto& s = machine_->states()[state];
    i.name = s.name;
    i.tag = s.tag;
    i.length = s.length;
    i.speed = s.speed;
    i.loop = s.loop;
    i.stateIndex = state;
    // A state of no length has played through as soon as it is entered.
    i.normalizedTime = s.length > 0 ? ClipTime::narrow(time / s.length) : 1.0f;
    return i;
}

AnimatorStateInfo Animator::getCurrentStateInfo(int /*layerIndex*/) const {
    if (!machine_ || machine_->states().empty()) {
        return {};
    }
    return entered_ ? info(current_, time_) : info(machine_->defaultState(), 0);
}

bool Animator::notify(int state, Call call) {
    std::uint64_t before = moves_;
    if (state < 0 || static_cast<std::size_t>(state) >= behaviours_.size()) {
        return true;
    }
    AnimatorStateInfo i = info(state, time_);
    // Goes by index and asks for the size each time, because a callback may add a behaviour to
    // this very list. The check of moves_ must come right after the call, since the lists may have
    // been replaced by then.
    for (std::size_t k = 0; k < behaviours_[state].size(); ++k) {
        StateMachineBehaviour* b = behaviours_[state][k].get();
        switch (call) {
        case Call::Enter:
            b->onStateEnter(*this, i, 0);
            break;
        case Call::Update:
            b->onStateUpdate(*this, i, 0);
            break;
        case Call::Exit:
            b->onStateExit(*this, i, 0);
            break;
        }
        if (moves_ != before) {
            return false;
        }
    }
    return true;
}

// All conditions must hold, so a transition without conditions passes on its exit time alone, or
// at once if it has none.
bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        int index = machine_->parameterIndex(c.parameter);
        if (index < 0) {
            return false;
        }
        const Value& v = values_[index];
        bool flag = machine_->parameters()[index].type == AnimatorParameterType::Bool ||
                            machine_->parameters()[index].type == AnimatorParameterType::Trigger
                        ? v.set
                        : v.number != 0;
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            holds = flag;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !flag;
            break;
        case AnimatorConditionMode::Greater:
            holds = v.number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = v.number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = v.number == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = v.number != c.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

const AnimatorController::Transition* Animator::pickTransition() const {
    // Compared unwrapped, so a looping state can have an exit time of 2.5 and leave in the middle
    // of its third round.
    float normalized = info(current_, time_).normalizedTime;
    // Transitions from any state are tried before the current state's own.
    for (bool any : {true, false}) {
        for (const auto& t : machine_->transitions()) {
            bool fromAny = t.from == AnimatorController::kAnyState;
            // Without the last test, a transition from any state would enter its own target again
            // on every update for as long as its conditions held.
            if (fromAny != any || (!any && t.from != current_) ||
                (any && t.to == current_ && !t.canTransitionToSelf)) {
                continue;
            }
            if (t.hasExitTime && normalized < t.exitTime) {
                continue;
            }
            if (conditionsHold(t)) {
                return &t;
            }
        }
    }
    return nullptr;
}

// Only a transition that is taken clears its triggers. One that nothing uses yet stays set until a
// later transition, resetTrigger() or a rebind.
void Animator::consumeTriggers(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        int index = machine_->parameterIndex(c.parameter);
        if (index >= 0 && machine_->parameters()[index].type == AnimatorParameterType::Trigger) {
            values_[index].set = false;
        }
    }
}

bool Animator::play(std::string_view state, float normalizedTime) {
    if (!ensureBuilt()) {
        return false;
    }
    int index = machine_->stateIndex(state);
    if (index < 0) {
        Log::warning(Log::format("Animator on ", gameObject().name(), ": no state \"", state, "\""));
        return false;
    }
    // If an exit callback moved the machine, that move stands and this jump is dropped, though the
    // call still reports success.
    if (entered_ && !notify(current_, Call::Exit)) {
        return true;
    }
    float len = machine_->states()[index].length;
    current_ = index;
    entered_ = true;
    // A value of 0.5 in a 4 second state starts it at 2 seconds.
    time_ = std::isfinite(normalizedTime) ? static_cast<double>(normalizedTime) * len : 0.0;
    freshState_ = true;
    // A jump cuts off any blend that is running, so the new state shows at full weight.
    previous_ = -1;
    ++moves_;
    notify(current_, Call::Enter);
    return true;
}

void Animator::update(float dt) {
    retired_.clear();
    retiredMachine_.reset();
    if (!ensureBuilt()) {
        return;
    }
    if (!std::isfinite(dt) || dt < 0) {
        dt = 0;
    }
    // A negative or non-finite speed holds the machine still; the step is never below zero.
    const double step = static_cast<double>(dt) * (std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f);
    if (!entered_) {
        current_ = machine_->defaultState();
        time_ = 0;
        entered_ = true;
        freshState_ = true;
        ++moves_;
        if (!notify(current_, Call::Enter)) {
            writePose();
            return;
        }
    }
    double prev = time_;
    time_ += step * machine_->states()[current_].speed;
    collectEvents(current_, prev, time_, freshState_);
    freshState_ = false;
    // The state being left keeps running while it fades out, but raises no events: they are
    // collected for the current state only.
    if (previous_ >= 0) {
        previousTime_ += step * machine_->states()[previous_].speed;
        blendElapsed_ += static_cast<float>(step);
        if (blendElapsed_ >= blendDuration_) {
            previous_ = -1;
        }
    }
    bool settled = notify(current_, Call::Update);
    for (int hop = 0; settled && hop < kMaxTransitionsPerUpdate; ++hop) {
        const auto* t = pickTransition();
        if (!t) {
            break;
        }
        const auto& from = machine_->states()[current_];
        // Time past the exit point carries into the next state, so a large step
        // (a hand-driven jump to the end) runs through the states it covers.
        double carry =
            t->hasExitTime ? std::max(0.0, time_ - static_cast<double>(t->exitTime) * from.length) : 0.0;
        // Done before the exit and enter callbacks, so that a trigger set inside one of them is
        // kept for the next choice.
        consumeTriggers(*t);
        // Copied out because the exit callback may put another machine in place.
        int to = t->to;
        float duration = t->duration;
        if (!notify(current_, Call::Exit)) {
            break;
        }
        if (duration > 0 && from.clip) {
            previous_ = current_;
            previousTime_ = time_;
            blendElapsed_ = 0;
            blendDuration_ = duration;
        } else {
            previous_ = -1;
        }
        current_ = to;
        time_ = carry;
        freshState_ = true;
        ++moves_;
        // With nothing carried over, the new state waits for the next update, so it cannot be left
        // before it had one. With time left it is updated now and may move on in the same call:
        // leaving a 2 second state at exit time 1 with the clock at 2.5 carries 0.5 on.
        if (!notify(current_, Call::Enter) || !(carry > 0)) {
            break;
        }
        collectEvents(current_, 0, time_, true);
        freshState_ = false;
        settled = notify(current_, Call::Update);
    }
    writePose();
    if (!pendingEvents_.empty()) {
        // Taken out of the member first, because a receiver may call update() and so gather new
        // events while this list is being walked.
        auto events = std::move(pendingEvents_);
        pendingEvents_.clear();
        for (auto& e : events) {
            gameObject().sendMessage(e.functionName, std::any(e));
        }
    }
}

void Animator::collectEvents(int state, double from, double to, bool includeFrom) {
    const auto& s = machine_->states()[state];
    if (!s.clip || s.clip->events().empty()) {
        return;
    }
    eventScratch_.clear();
    ClipTime::eventsPassed(s.clip->events(), s.clip->length(), s.loop ? WrapMode::Loop : WrapMode::Once, from,
                           to, includeFrom, eventScratch_);
    // The clip's own record is shared and const, so the clip pointer is filled in on a copy.
    for (std::size_t i : eventScratch_) {
        AnimationEvent e = s.clip->events()[i];
        e.clip = s.clip.get();
        pendingEvents_.push_back(std::move(e));
    }
}

void Animator::sampleState(int state, double time, float weight) {
    const auto& s = machine_->states()[state];
    if (!s.clip) {
        return;
    }
    auto& bindings = bindings_[state];
    const auto& curves = s.clip->curves();
    // The state's clock keeps growing, so it is brought into the clip's range only here, at
    // sampling.
    float t =
        static_cast<float>(ClipTime::wrap(time, s.clip->length(), s.loop ? WrapMode::Loop : WrapMode::Once));
    for (std::size_t i = 0; i < curves.size() && i < bindings.size(); ++i) {
        if (bindings[i].channel >= 0) {
            mixer_.add(bindings[i].channel, curves[i].sample4(t, bindings[i].cursor), weight);
        }
    }
}

void Animator::writePose() {
    // With no clip to show and none fading out, the objects are left untouched.
    if (current_ < 0 || (!machine_->states()[current_].clip && previous_ < 0)) {
        return;
    }
    mixer_.setRoot(&gameObject());
    // Channels are looked up again for all states at once when the mixer's version has changed.
    // They are pushed in curve order, which lets sampleState() use one index for both lists.
    if (boundVersion_ != mixer_.version()) {
        const auto& states = machine_->states();
        bindings_.assign(states.size(), {});
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (!states[i].clip) {
                continue;
            }
            for (const auto& c : states[i].clip->curves()) {
                bindings_[i].push_back({mixer_.channel(c.path, c.property), {}});
            }
        }
        boundVersion_ = mixer_.version();
    }
    // With 0.1 of a 0.5 second blend elapsed, the new state gets 0.2 and the old one 0.8. In the
    // update that starts the blend the new state still has weight 0.
    float w =
        previous_ >= 0 && blendDuration_ > 0 ? std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f) : 1.0f;
    mixer_.beginFrame();
    sampleState(current_, time_, w);
    if (previous_ >= 0) {
        sampleState(previous_, previousTime_, 1 - w);
    }
    mixer_.apply();
}

} // namespace engine
