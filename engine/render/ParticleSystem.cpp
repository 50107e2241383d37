/*
 * Simulates particles on the CPU and keeps a list of the enabled systems. Each lateUpdate runs one
 * step: move and age the particles, drop the dead, emit new ones through spawn, then let
 * finishIfDone see whether the system has ended. play, emit and setParticles arm the wasAlive_
 * flag, and finishIfDone disarms it, so the stop action runs once per run. Particles are stored in
 * simulation space, and simulationToWorld links that to the world.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

namespace {

// Holds plain pointers and owns none; a system takes itself out when disabled or destroyed.
std::vector<ParticleSystem*>& activeList() {
    static std::vector<ParticleSystem*> list;
    return list;
}

// The counter starts from a fixed value, so systems woken in the same order get the same seeds on
// each run.
std::uint32_t nextSeed() {
    static std::uint32_t counter = 12345;
    counter = counter * 1103515245u + 12345u;
    return counter | 1u;
}

} // namespace

// Three keys differ from their members: simulationSpace, stopAction and material fill the strings
// ending in Name, which the getters of those names interpret.
void ParticleSystem::fields(FieldVisitor& v) {
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("endColor", endColor);
    v("endSize", endSize);
    v("gravityModifier", gravityModifier);
    v("maxParticles", maxParticles);
    v("emissionRate", emissionRate);
    v("shape", shape);
    v("shapeAngle", shapeAngle);
    v("shapeRadius", shapeRadius);
    v("simulationSpace", simulationSpaceName);
    v("customSimulationSpace", customSimulationSpace);
    v("simulationSpeed", simulationSpeed);
    v("stopAction", stopActionName);
    v("material", materialName);
}

void ParticleSystem::awake() {
    rng_.seed(nextSeed());
    if (playOnAwake) {
        play();
    }
}

void ParticleSystem::onEnable() {
    if (activeSlot_ == static_cast<std::size_t>(-1)) {
        activeSlot_ = activeList().size();
        activeList().push_back(this);
    }
}

// Fills the gap with the last entry, so removal takes constant time but does not keep order:
// removing A from [A, B, C] leaves [C, B], and C's slot becomes 0. A second call finds no valid
// slot and changes nothing.
void ParticleSystem::removeFromActive() {
    auto& list = activeList();
    if (activeSlot_ < list.size() && list[activeSlot_] == this) {
        list[activeSlot_] = list.back();
        list[activeSlot_]->activeSlot_ = activeSlot_;
        list.pop_back();
    }
    activeSlot_ = static_cast<std::size_t>(-1);
}

void ParticleSystem::onDisable() {
    removeFromActive();
}

ParticleSystem::~ParticleSystem() {
    removeFromActive();
}

const std::vector<ParticleSystem*>& ParticleSystem::active() {
    return activeList();
}

// On a paused system this resumes where it was, since playing_ is still set and the clock and
// carry are kept.
void ParticleSystem::play() {
    if (!playing_) {
        time_ = 0;
        emitCarry_ = 0;
    }
    playing_ = true;
    paused_ = false;
    wasAlive_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    paused_ = false;
    if (clearParticles) {
        particles_.clear();
    }
    // Needs playing_ cleared first. If particles are still live, the stop action waits until a
    // later step removes the last one.
    finishIfDone();
}

void ParticleSystem::pause() {
    if (playing_) {
        paused_ = true;
    }
}

void ParticleSystem::clear() {
    particles_.clear();
    finishIfDone();
}

void ParticleSystem::emit(int count) {
    if (count > 0) {
        wasAlive_ = true;
        spawn(count);
    }
}

// Takes `seconds` as given, without simulationSpeed. 0.05 s becomes a step of 1/30 s and one of
// 1/60 s.
void ParticleSystem::simulate(float seconds, bool restart) {
    if (restart) {
        particles_.clear();
        time_ = 0;
        emitCarry_ = 0;
    }
    // Written as a negated comparison so that NaN is turned away too.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        return;
    }
    // Bounded so a huge value cannot spin for ever.
    seconds = std::min(seconds, 600.0f);
    // Only a restart sets a stopped system emitting again; otherwise its live particles just age.
    if (!playing_ && restart) {
        playing_ = true;
        wasAlive_ = true;
    }
    const float stepSize = 1.0f / 30.0f;
    while (seconds > 0) {
        float dt = std::min(seconds, stepSize);
        step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::lateUpdate() {
    if (!paused_) {
        step(Time::deltaTime() * simulationSpeed);
    }
}

float ParticleSystem::random01() {
    return static_cast<float>(rng_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

glm::mat4 ParticleSystem::simulationToWorld() const {
    switch (simulationSpace()) {
    case SimulationSpace::World:
        return glm::mat4(1);
    // Without a custom object, this space behaves like world space.
    case SimulationSpace::Custom:
        if (GameObject* o = customSimulationSpace.get()) {
            return o->transform().localToWorld();
        }
        return glm::mat4(1);
    case SimulationSpace::Local:
        break;
    }
    return transform().localToWorld();
}

// Whatever exceeds the room is dropped, not queued: with 990 live of 1000, a request for 25 makes
// 10. A shape other than sphere or cone emits along +z from the emitter's origin.
void ParticleSystem::spawn(int count) {
    int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    // Particles are born at the emitter and live on in the simulation space.
    glm::mat4 emitterToSim = glm::inverse(simulationToWorld()) * transform().localToWorld();
    for (int i = 0; i < count; ++i) {
        glm::vec3 dir{0, 0, 1};
        glm::vec3 offset{0};
        if (shape == "sphere") {
            // An even z and an even angle spread directions evenly over the sphere. The max keeps
            // rounding from putting a negative number under the root.
            float z = random01() * 2 - 1, a = random01() * glm::two_pi<float>();
            float r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {r * std::cos(a), r * std::sin(a), z};
            offset = dir * shapeRadius * random01();
        } else if (shape == "cone") {
            // The clamp stays short of 90 degrees, where the tangent has no finite value.
            float spread = glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f));
            // The square root spreads points evenly by area: a random 0.25 gives radius 0.5, which
            // encloses a quarter of the disc. The same disc point sets the tilt, from straight
            // ahead at the centre to the full angle at the rim.
            float a = random01() * glm::two_pi<float>(), r = std::sqrt(random01());
            glm::vec2 disc{std::cos(a) * r, std::sin(a) * r};
            offset = glm::vec3(disc * shapeRadius, 0);
            dir = glm::normalize(glm::vec3(disc * std::tan(spread), 1));
        }
        Particle p;
        // The w of 1 applies the emitter's translation to the position; the 0 below keeps it out
        // of the velocity.
        p.position = glm::vec3(emitterToSim * glm::vec4(offset, 1));
        p.velocity = glm::vec3(emitterToSim * glm::vec4(dir * startSpeed, 0));
        p.startLifetime = p.remainingLifetime = std::max(startLifetime, 1e-3f);
        p.startSize = startSize;
        p.startColor = startColor;
        p.randomSeed = static_cast<std::uint32_t>(rng_());
        particles_.push_back(p);
    }
}

void ParticleSystem::step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        finishIfDone();
        return;
    }
    const glm::vec3 gravity = glm::vec3(0, -9.81f, 0) * gravityModifier;
    // Gravity points down in the world, so it is turned into simulation space, where velocities
    // are kept.
    glm::vec3 simGravity = glm::vec3(glm::inverse(simulationToWorld()) * glm::vec4(gravity, 0));
    for (auto& p : particles_) {
        p.velocity += simGravity * dt;
        p.position += p.velocity * dt;
        p.remainingLifetime -= dt;
    }
    // Done before emission, so the dead make room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (playing_ && !paused_) {
        time_ += dt;
        float emitTime = dt;
        // Emits only for the part of the step before the end: with duration 5, a 0.03 s step
        // reaching 5.02 emits for 0.01 s.
        if (!looping && time_ >= duration) {
            emitTime = std::max(0.0f, dt - (time_ - duration));
            playing_ = false;
        }
        // Fractions carry over: 10 per second at 1/60 s adds about 0.17 a step, so a particle
        // appears roughly every sixth step. The cap keeps the conversion to int in range.
        emitCarry_ += std::max(emissionRate, 0.0f) * emitTime;
        int n = static_cast<int>(std::min(emitCarry_, 1e6f));
        emitCarry_ -= static_cast<float>(n);
        spawn(n);
        // Keeps the overshoot, so 5.02 with duration 5 becomes 0.02.
        if (looping && duration > 0 && time_ >= duration) {
            time_ = std::fmod(time_, duration);
        }
    }
    finishIfDone();
}

void ParticleSystem::finishIfDone() {
    if (!wasAlive_ || playing_ || !particles_.empty()) {
        return;
    }
    // Cleared before the action, so a handler that calls stop or clear does not run it again,
    // while one that calls play arms it anew.
    wasAlive_ = false;
    switch (stopAction()) {
    case StopAction::None:
        break;
    case StopAction::Disable:
        gameObject().setActive(false);
        break;
    case StopAction::Destroy:
        if (Engine::hasCurrent()) {
            Engine::current().destroy(gameObject());
        }
        break;
    case StopAction::Callback:
        gameObject().sendMessage("OnParticleSystemStopped");
        if (stopped) {
            stopped();
        }
        break;
    }
}

// `out` never shrinks, so entries past the returned count are not live particles.
int ParticleSystem::getParticles(std::vector<Particle>& out) const {
    if (out.size() < particles_.size()) {
        out.resize(particles_.size());
    }
    std::copy(particles_.begin(), particles_.end(), out.begin());
    return static_cast<int>(particles_.size());
}

// Dead particles in the input are dropped after the cut to `count`, so fewer may remain.
void ParticleSystem::setParticles(const std::vector<Particle>& in, int count) {
    count = std::clamp(count, 0, std::min(static_cast<int>(in.size()), std::max(maxParticles, 0)));
    particles_.assign(in.begin(), in.begin() + count);
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (!particles_.empty()) {
        wasAlive_ = true;
    }
}

SimulationSpace ParticleSystem::simulationSpace() const {
    if (simulationSpaceName == "world") {
        return SimulationSpace::World;
    }
    if (simulationSpaceName == "custom") {
        return SimulationSpace::Custom;
    }
    return SimulationSpace::Local;
}

// The names must stay in the enum's order. Leaving out `custom` clears the reference.
void ParticleSystem::setSimulationSpace(SimulationSpace space, GameObject* custom) {
    static const char* names[] = {"local", "world", "custom"};
    simulationSpaceName = names[static_cast<int>(space)];
    customSimulationSpace = custom;
}

// An unknown name counts as none.
StopAction ParticleSystem::stopAction() const {
    if (stopActionName == "disable") {
        return StopAction::Disable;
    }
    if (stopActionName == "destroy") {
        return StopAction::Destroy;
    }
    if (stopActionName == "callback") {
        return StopAction::Callback;
    }
    return StopAction::None;
}

void ParticleSystem::setStopAction(StopAction action) {
    static const char* names[] = {"none", "disable", "destroy", "callback"};
    stopActionName = names[static_cast<int>(action)];
}

// Looked up on first use and kept, so a later change of materialName has no effect; a lookup that
// finds nothing is repeated on the next call.
std::shared_ptr<Material> ParticleSystem::material() const {
    if (!material_ && !materialName.empty()) {
        material_ = Material::find(materialName);
    }
    return material_;
}

} // namespace engine
