/*
 * Plays, fades, layers and queues animation clips on a game object. Play, fade and queue calls
 * change only the states and the queue; the pose follows in lateUpdate, through step, which
 * advances time and fades, starts waiting clips, writes the pose through the mixer, stops ended
 * states, delivers events and sweeps finished clones. The flag busy_, which states reach through a
 * pointer, lets a resting component skip all that. Queued clips play on clones, and the queue and
 * pending events refer to states by id, so a state may be removed while something still names it.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/ClipTime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation);

namespace {

// The glm constructor takes w first, while the curve vectors keep it last.
glm::quat toQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 fromQuat(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}

} // namespace

void Animation::fields(FieldVisitor& v) {
    v("clips", clips);
    v("clip", clip);
    v("playAutomatically", playAutomatically);
    v("wrapMode", wrapMode);
    v("animatePhysics", animatePhysics);
    v("cullingType", cullingType);
    v("useUnscaledTime", useUnscaledTime);
}

void Animation::awake() {
    loadFieldClips();
}

void Animation::start() {
    loadFieldClips();
    if (playAutomatically && !clip.empty()) {
        play();
    }
}

void Animation::lateUpdate() {
    // With nothing to step, whether it is seen does not matter; the renderers are still
    // gathered on the first frame, as they would be, so that later ones do not join.
    if (!busy_ && (cullRenderers_ || cullingType != AnimationCullingType::BasedOnRenderers)) {
        return;
    }
    // A culled component takes no step at all: clip time, fades, queue and events stand still and
    // go on from the same place once a renderer is visible again.
    if (cullingType == AnimationCullingType::BasedOnRenderers && culled()) {
        return;
    }
    step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// The renderer list is gathered once, inactive children included, and kept. A reference that no
// longer resolves counts as not visible.
bool Animation::culled() {
    if (!cullRenderers_) {
        cullRenderers_.emplace();
        for (Renderer* r : gameObject().getComponentsInChildren<Renderer>(true)) {
            cullRenderers_->emplace_back(r);
        }
    }
    // Nothing to see it by: it animates as if always seen.
    if (cullRenderers_->empty()) {
        return false;
    }
    return std::none_of(cullRenderers_->begin(), cullRenderers_->end(),
                        [](const Ref<Renderer>& r) { return r && r->isVisible(); });
}

// Sets loaded_ before doing the work, so awake and start can both call it and the clips are added
// once. Entries put into the field after that are not picked up here.
void Animation::loadFieldClips() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    for (const ClipEntry& entry : clips) {
        if (!entry.path.empty()) {
            addClip(std::string_view(entry.path), entry.name);
        }
    }
    // The default clip may also be given by its path alone.
    if (!clip.empty() && !state(clip)) {
        if (AnimationState* s = addClip(std::string_view(clip))) {
            // The path is replaced by the state's name because play() looks states up by name.
            clip = s->name();
        }
    }
}

// A name already in use gets the new clip in its existing state, so pointers to that state stay
// good and its time and weight carry on. The bound version is cleared because bindings pair with
// curves by index and the old pairing may not fit the new clip. Returns null for a null clip.
// States sit behind unique_ptr, so growing the list does not move them.
AnimationState* Animation::addClip(std::shared_ptr<const AnimationClip> source, std::string name) {
    if (!source) {
        return nullptr;
    }
    if (name.empty()) {
        name = source->name();
    }
    if (AnimationState* existing = state(name)) {
        existing->clip_ = std::move(source);
        existing->boundVersion_ = 0;
        return existing;
    }
    auto s = std::make_unique<AnimationState>(std::move(name), std::move(source));
    s->id_ = nextId_++;
    // Gives the state a way to wake the component, whose step returns at once while busy_ is
    // false. The pointer leads into this object, so the component must stay at its address while
    // it has states.
    s->ownerBusy_ = &busy_;
    states_.push_back(std::move(s));
    return states_.back().get();
}

AnimationState* Animation::addClip(std::string_view resourcePath, std::string name) {
    return addClip(AnimationClip::load(resourcePath), std::move(name));
}

// Takes the clip's queued clones along with its own state. The ids are gathered first, so the name
// is not read again once states go; it may be a view into the name of one being removed.
void Animation::removeClip(std::string_view name) {
    std::vector<std::uint32_t> gone;
    for (auto& s : states_) {
        if (s->name_ == name || (s->clone_ && s->sourceName_ == name)) {
            gone.push_back(s->id_);
        }
    }
    std::erase_if(queue_, [&](const Queued& q) { return std::ranges::find(gone, q.clone) != gone.end(); });
    std::erase_if(states_, [&](const auto& s) { return std::ranges::find(gone, s->id_) != gone.end(); });
}

const AnimationClip* Animation::getClip(std::string_view name) const {
    AnimationState* s = state(name);
    return s ? s->clip() : nullptr;
}

int Animation::getClipCount() const {
    return static_cast<int>(std::ranges::count_if(states_, [](const auto& s) { return !s->clone_; }));
}

// Returns the first match. Clones of one clip share a name, so this finds the oldest of them; code
// that means a particular clone must use byId.
AnimationState* Animation::state(std::string_view name) const {
    for (const auto& s : states_) {
        if (s->name_ == name) {
            return s.get();
        }
    }
    return nullptr;
}

void Animation::warnMissing(std::string_view name) const {
    Log::warning(Log::format("Animation on ", gameObject().name(), ": no clip named \"", name, "\""));
}

// Ids only count up, so one kept after its state has gone finds nothing instead of another state.
AnimationState* Animation::byId(std::uint32_t id) const {
    for (const auto& s : states_) {
        if (s->id_ == id) {
            return s.get();
        }
    }
    return nullptr;
}

bool Animation::play(PlayMode mode) {
    return !clip.empty() && play(clip, mode);
}

bool Animation::play(std::string_view name, PlayMode mode) {
    AnimationState* s = state(name);
    if (!s) {
        warnMissing(name);
        return false;
    }
    startNow(*s, mode);
    return true;
}

void Animation::stopOthers(const AnimationState& keep, PlayMode mode) {
    for (auto& o : states_) {
        if (o.get() != &keep && (mode == PlayMode::StopAll || o->layer == keep.layer)) {
            o->stopNow();
        }
    }
}

// A state already running keeps its time: playing a clip that stands at 0.4 s leaves it there and
// only sets full weight. One that was stopped, or has reached its end, starts again from 0.
void Animation::startNow(AnimationState& s, PlayMode mode) {
    s.rebindIfIncomplete();
    stopOthers(s, mode);
    if (!s.enabled_ || s.atEnd_) {
        s.time_ = 0;
        s.freshStart_ = true;
        s.atEnd_ = false;
    }
    s.enabled_ = true;
    busy_ = true;
    s.weight = 1;
    s.cancelFade();
}

bool Animation::crossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* s = state(name);
    if (!s) {
        warnMissing(name);
        return false;
    }
    crossFadeState(*s, fadeLength, mode);
    return true;
}

void Animation::crossFadeState(AnimationState& s, float fadeLength, PlayMode mode) {
    // The negated test also catches NaN. Zero, negative, NaN and infinite lengths all switch at
    // once, with no fade.
    if (!(fadeLength > 0) || !std::isfinite(fadeLength)) {
        startNow(s, mode);
        return;
    }
    s.rebindIfIncomplete();
    for (auto& o : states_) {
        if (o.get() != &s && o->enabled_ && (mode == PlayMode::StopAll || o->layer == s.layer)) {
            o->fadeTo(0, fadeLength, true);
        }
    }
    // A state that is already running fades up from its present weight, so a cross-fade reversed
    // halfway does not jump.
    if (!s.enabled_) {
        s.weight = 0;
    }
    if (!s.enabled_ || s.atEnd_) {
        s.time_ = 0;
        s.freshStart_ = true;
        s.atEnd_ = false;
    }
    s.enabled_ = true;
    busy_ = true;
    s.fadeTo(1, fadeLength, false);
}

// Leaves other states alone, unlike play and crossFade. A negative target becomes 0 and a
// non-finite one becomes 1.
bool Animation::blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* s = state(name);
    if (!s) {
        warnMissing(name);
        return false;
    }
    s->rebindIfIncomplete();
    if (!s->enabled_) {
        s->weight = 0;
        s->setEnabled(true);
    }
    s->fadeTo(std::isfinite(targetWeight) ? std::max(targetWeight, 0.0f) : 1.0f, fadeLength, false);
    return true;
}

// Copies the settings that shape playback, but not time, weight or fade. The source name is passed
// on, so a clone of a clone still answers to the original clip's name. Setting busy_ matters for a
// clone that only waits, since without a step the queue would not be looked at. The returned
// pointer lasts until the clone is removed, which happens once it is neither enabled nor queued.
AnimationState* Animation::makeClone(const AnimationState& source) {
    auto c = std::make_unique<AnimationState>(source.sourceName_ + " - Queued Clone", source.clip_);
    c->sourceName_ = source.sourceName_;
    c->clone_ = true;
    c->id_ = nextId_++;
    c->ownerBusy_ = &busy_;
    busy_ = true;
    c->speed = source.speed;
    c->layer = source.layer;
    c->wrapMode = source.wrapMode;
    c->blendMode = source.blendMode;
    c->mixing_ = source.mixing_;
    states_.push_back(std::move(c));
    return states_.back().get();
}

AnimationState* Animation::crossFadeQueued(std::string_view name, float fadeLength, QueueMode queue,
                                           PlayMode mode) {
    AnimationState* s = state(name);
    if (!s) {
        warnMissing(name);
        return nullptr;
    }
    AnimationState* c = makeClone(*s);
    if (queue == QueueMode::PlayNow) {
        crossFadeState(*c, fadeLength, mode);
    } else {
        enqueue({c->id_, fadeLength, true, mode});
    }
    return c;
}

AnimationState* Animation::playQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    AnimationState* s = state(name);
    if (!s) {
        warnMissing(name);
        return nullptr;
    }
    AnimationState* c = makeClone(*s);
    if (queue == QueueMode::PlayNow) {
        startNow(*c, mode);
    } else {
        enqueue({c->id_, 0, false, mode});
    }
    return c;
}

void Animation::enqueue(const Queued& entry) {
    // Code that queues on every event while something holds the queue up must not grow
    // it without end: the oldest wish gives way.
    if (queue_.size() >= kMaxQueued) {
        // Copied out because the entry is erased before its clone is looked up.
        std::uint32_t oldest = queue_.front().clone;
        queue_.erase(queue_.begin());
        std::erase_if(states_, [oldest](const auto& s) { return s->id_ == oldest; });
    }
    queue_.push_back(entry);
}

void Animation::stop() {
    // Cleared before the sweep, which would otherwise spare clones that are still waiting.
    queue_.clear();
    for (auto& s : states_) {
        s->stopNow();
    }
    sweepClones();
}

void Animation::stop(std::string_view name) {
    for (auto& s : states_) {
        if (s->name_ == name || (s->clone_ && s->sourceName_ == name)) {
            s->stopNow();
        }
    }
    // Queue entries of this clip must go before the sweep for the same reason; entries whose clone
    // no longer exists are dropped on the way.
    std::erase_if(queue_, [&](const Queued& q) {
        AnimationState* c = byId(q.clone);
        return !c || c->sourceName_ == name;
    });
    sweepClones();
}

void Animation::rewind() {
    for (auto& s : states_) {
        s->setTime(0);
    }
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->setTime(0);
    }
}

bool Animation::isPlaying() const {
    return std::ranges::any_of(states_, [](const auto& s) { return s->enabled_; });
}

bool Animation::isPlaying(std::string_view name) const {
    return std::ranges::any_of(states_, [&](const auto& s) {
        return s->enabled_ && (s->name_ == name || (s->clone_ && s->sourceName_ == name));
    });
}

bool Animation::queuedAndWaiting(std::uint32_t id) const {
    return std::ranges::any_of(queue_, [id](const Queued& q) { return q.clone == id; });
}

// Whether `s` lets a queued clip start this frame: it has stopped or is fading away,
// it has reached its end, or (looping) it has just finished a pass.
bool Animation::completes(const AnimationState& s, std::uint32_t ignore) const {
    // The waiting clone itself, states that are off or contribute nothing, and other waiting
    // clones do not hold the queue up.
    if (s.id_ == ignore || !s.enabled_ || !s.contributes() || queuedAndWaiting(s.id_)) {
        return true;
    }
    if (s.fading_ && s.fadeTarget_ <= 0 && s.stopWhenFaded_) {
        return true;
    }
    float len = s.length();
    switch (ClipTime::resolve(s.wrapMode, s.clip_ ? s.clip_->wrapMode() : WrapMode::Default, wrapMode)) {
    case WrapMode::Loop:
    case WrapMode::PingPong:
        // A looping clip of zero length can never cross a pass, so it counts as complete instead
        // of blocking the queue forever.
        return s.crossedLoop_ || !(len > 0);
    case WrapMode::ClampForever:
        // Compared by time because advance sets atEnd_ for Once clips alone.
        return s.time_ >= len;
    default:
        return s.atEnd_;
    }
}

// Moves one state's clock and collects the events passed. Only Once is clamped here; other modes
// let time run on, and sampleTime folds it when the pose is read. For a 2 s clip at 1.9 s and a
// 0.2 s frame, Once stops at 2.0 with atEnd_ set, while Loop goes to 2.1, and floor moving from 0
// to 1 marks the pass as finished. At negative speed the end of a Once clip is 0.
void Animation::advance(AnimationState& s, float dt) {
    s.crossedLoop_ = false;
    if (!s.enabled_ || s.atEnd_) {
        return;
    }
    const double len = s.length();
    const WrapMode mode =
        ClipTime::resolve(s.wrapMode, s.clip_ ? s.clip_->wrapMode() : WrapMode::Default, wrapMode);
    // A non-finite speed counts as 0, since a NaN would stay in time_ for good.
    const double speed = std::isfinite(s.speed) ? s.speed : 0.0;
    const double prev = s.time_;
    double next = prev + static_cast<double>(dt) * speed;
    if (mode == WrapMode::Once) {
        if (speed >= 0 && next >= len) {
            next = len;
            s.atEnd_ = true;
        } else if (speed < 0 && next <= 0) {
            next = 0;
            s.atEnd_ = true;
        }
    } else if ((mode == WrapMode::Loop || mode == WrapMode::PingPong) && len > 0) {
        s.crossedLoop_ = std::floor(prev / len) != std::floor(next / len);
    }
    if (s.clip_ && !s.clip_->events().empty() && s.contributes()) {
        eventScratch_.clear();
        ClipTime::eventsPassed(s.clip_->events(), len, mode, prev, next, s.freshStart_, eventScratch_);
        for (std::size_t i : eventScratch_) {
            // Holding the clip keeps the event pointer valid even if the state is removed or given
            // another clip before delivery.
            events_.push_back({s.id_, &s.clip_->events()[i], s.clip_});
        }
    }
    s.freshStart_ = false;
    s.time_ = next;
}

void Animation::runQueue() {
    for (std::size_t i = 0; i < queue_.size();) {
        Queued q = queue_[i];
        AnimationState* c = byId(q.clone);
        if (!c) {
            queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        bool ready = std::ranges::all_of(states_, [&](const auto& s) { return completes(*s, q.clone); });
        if (!ready) {
            ++i;
            continue;
        }
        // The entry leaves before the clone starts, because completes passes over states still in
        // the queue. From then on the clone is weighed like other states when the next entry is
        // checked. The index stays, as erasing has moved the next entry into this place.
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        if (q.crossFade) {
            crossFadeState(*c, q.fade, q.mode);
        } else {
            startNow(*c, q.mode);
        }
    }
}

void Animation::writePose() {
    mixer_.setRoot(&gameObject());
    active_.clear();
    for (auto& s : states_) {
        if (s->enabled_ && s->weight > 0 && s->clip_) {
            active_.push_back(s.get());
        }
    }
    // With nothing to show, the mixer is not applied and the object keeps its last pose.
    if (active_.empty()) {
        return;
    }
    // Insertion sort: a handful of states, usually in order already, and no allocation.
    for (std::size_t i = 1; i < active_.size(); ++i) {
        // Highest layer first. The strict comparison leaves equal layers in the order of states_,
        // so layers 0, 1, 0 become 1, 0, 0 with the two zeros unswapped.
        for (std::size_t j = i; j > 0 && active_[j - 1]->layer < active_[j]->layer; --j) {
            std::swap(active_[j - 1], active_[j]);
        }
    }
    mixer_.beginFrame();
    int layer = active_.front()->layer;
    for (AnimationState* s : active_) {
        // Closes a layer when the next state belongs to another; the last group goes straight to
        // apply.
        if (s->layer != layer) {
            mixer_.endLayer();
            layer = s->layer;
        }
        s->bind(mixer_);
        if (s->blendMode == AnimationBlendMode::Additive) {
            sampleAdditive(*s);
        } else {
            sampleBlended(*s);
        }
    }
    mixer_.apply();
}

// Reads the clip without a null check, so it may be called only for states that have one, as
// writePose ensures.
float Animation::sampleTime(const AnimationState& s) const {
    const WrapMode mode = ClipTime::resolve(s.wrapMode, s.clip_->wrapMode(), wrapMode);
    return static_cast<float>(ClipTime::wrap(s.time_, s.length(), mode));
}

void Animation::sampleBlended(AnimationState& s) {
    const float t = sampleTime(s);
    const float w = s.weight;
    const AnimationClip::Curve* curves = s.clip_->curves().data();
    AnimationState::Binding* bindings = s.bindings_.data();
    const std::size_t n = s.bindings_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Binding i belongs to curve i, so there must not be more bindings than curves. A negative
        // channel means there is nothing to write to.
        if (bindings[i].channel >= 0) {
            mixer_.add(bindings[i].channel, curves[i].sample4(t, bindings[i].cursor), w);
        }
    }
}

// Adds the change since the curve's first key, not the value itself: a position that began at y =
// 1 and is now 1.5 adds 0.5. Rotations use the inverse of the first key times the present one,
// because subtracting quaternions does not give a rotation.
void Animation::sampleAdditive(AnimationState& s) {
    const float t = sampleTime(s);
    const auto& curves = s.clip_->curves();
    for (std::size_t i = 0; i < curves.size() && i < s.bindings_.size(); ++i) {
        auto& b = s.bindings_[i];
        if (b.channel < 0 || curves[i].values.empty()) {
            continue;
        }
        glm::vec4 v = toVec4(curves[i].sample4(t, b.cursor));
        const glm::vec4& first = curves[i].values.front();
        glm::vec4 delta = curves[i].property == ClipProperty::Rotation
                              ? fromQuat(glm::inverse(toQuat(first)) * toQuat(v))
                              : v - first;
        mixer_.addAdditive(b.channel, delta, s.weight);
    }
}

// Writes the pose for the present times and weights at once, without advancing anything, even when
// the component is not busy.
void Animation::sample() {
    writePose();
}

void Animation::step(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        // Replaced by 0 rather than returning, so the queue, the pose and events are still handled
        // this frame.
        dt = 0;
    }
    if (!busy_) {
        return;
    }
    // Each state's time and fade depend on nothing but the state, so one pass does both.
    for (auto& s : states_) {
        advance(*s, dt);
        fade(*s, dt);
    }
    // Needs the end and loop marks that advance has just set, and comes before the pose so that a
    // clip started here shows in this same frame.
    runQueue();
    writePose();
    // A clip that ran to its end shows its last pose for this frame, then stops, unless
    // it is being faded out under a clip that follows it.
    for (auto& s : states_) {
        if (s->atEnd_ && !(s->fading_ && s->fadeTarget_ <= 0)) {
            s->stopNow();
        }
    }
    // Handlers run after the loops over the states are done, because they may play, stop or remove
    // clips.
    deliverEvents();
    sweepClones();
    // Worked out last, so whatever a handler started keeps the component stepping.
    busy_ = !idle();
}

// Nothing plays, waits, ends or is left to sweep: a step would change nothing.
bool Animation::idle() const {
    return queue_.empty() && events_.empty() &&
           std::ranges::none_of(states_, [](const auto& s) { return s->enabled_ || s->atEnd_ || s->clone_; });
}

// Moves the weight in a straight line and lands exactly on the target. At a rate of 4 and frames
// of 0.1 s it goes 0, 0.4, 0.8, and then the gap of 0.2 is below the move of 0.4, so it is set to
// 1. A rate of 0 or less jumps there at once.
void Animation::fade(AnimationState& s, float dt) {
    if (!s.enabled_ || !s.fading_) {
        return;
    }
    float gap = s.fadeTarget_ - s.weight;
    float move = s.fadeRate_ * dt;
    if (std::fabs(gap) <= move || s.fadeRate_ <= 0) {
        s.weight = s.fadeTarget_;
        s.fading_ = false;
        if (s.fadeTarget_ <= 0 && s.stopWhenFaded_) {
            s.stopNow();
        }
    } else {
        s.weight += gap > 0 ? move : -move;
    }
}

void Animation::deliverEvents() {
    if (events_.empty()) {
        return;
    }
    // Moved to a local list, so a handler that reaches back into this component cannot disturb the
    // loop.
    auto pending = std::move(events_);
    events_.clear();
    for (const PendingEvent& p : pending) {
        // Asked before each event because the previous handler may have destroyed this component.
        if (!alive()) {
            return;
        }
        AnimationEvent e = *p.event;
        // Looked up at delivery, so it is null if the state has been removed meanwhile. The event
        // is a copy, which leaves the clip's own event unchanged.
        e.animationState = byId(p.state);
        e.clip = p.clip.get();
        gameObject().sendMessage(e.functionName, std::any(e));
    }
}

void Animation::sweepClones() {
    std::erase_if(states_,
                  [this](const auto& s) { return s->clone_ && !s->enabled_ && !queuedAndWaiting(s->id_); });
}

} // namespace engine
