/*
 * Emits a batch of particles and steers it by copying the live ones into `particles`, editing them
 * and writing them back. awake must run first, since it sizes that buffer and sets the simulation
 * space. Begain counts its free flight, braking and hold in frames, while the final pull runs on
 * scaled time.
 */
#include "game/fx/FlyNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(FlyNew);

void FlyNew::fields(engine::FieldVisitor& v) {
    v("start", start);
    v("whenPlayEnd", whenPlayEnd);
    v("fly", fly);
    v("duration", duration);
    v("end", end);
    v("velocityRate", velocityRate);
    v("minVelocityFrame", minVelocityFrame);
    v("count", count);
    v("slowVelocityFrame", slowVelocityFrame);
    v("maxVelocityFrame", maxVelocityFrame);
    v("target", target);
}

void FlyNew::awake() {
    if (fly && target) {
        fly->setSimulationSpace(engine::SimulationSpace::Custom, target.get());
    }
    // A negative count gives an empty buffer; cast directly, it would become a huge size.
    particles.resize(static_cast<std::size_t>(std::max(count, 0)));
}

// Takes `share` of every live particle's velocity away.
void FlyNew::slowDown(float share) {
    const int live = fly->getParticles(particles);
    for (int i = 0; i < live; ++i) {
        particles[static_cast<std::size_t>(i)].velocity -=
            particles[static_cast<std::size_t>(i)].velocity * share;
    }
    fly->setParticles(particles, live);
}

// Moves every live particle `share` of the way to the target's origin.
void FlyNew::pull(float share) {
    const int live = fly->getParticles(particles);
    for (int i = 0; i < live; ++i) {
        // Shrinking the position toward zero leads to the target only because awake made the
        // target the simulation space.
        particles[static_cast<std::size_t>(i)].position -=
            particles[static_cast<std::size_t>(i)].position * share;
    }
    fly->setParticles(particles, live);
}

engine::Routine FlyNew::Begain() {
    if (!fly) {
        co_return;
    }
    if (start) {
        start->play();
    }
    fly->emit(count);
    for (int i = 0; i < maxVelocityFrame; ++i) {
        co_await engine::nextFrame();
    }
    for (int k = 1; static_cast<float>(k) <= slowVelocityFrame; ++k) {
        // With 10 frames and a rate of 1, frame 5 gives s = 0.5 and removes 0.25 of the remaining
        // velocity; frame 10 removes all of it.
        const float s = static_cast<float>(k) / slowVelocityFrame * velocityRate;
        slowDown(std::min(s * s, 1.0f));
        co_await engine::nextFrame();
    }
    for (int i = 0; static_cast<float>(i) < minVelocityFrame; ++i) {
        co_await engine::nextFrame();
    }
    bool endPlayed = false;
    for (float factor = 0; factor < 1;) {
        factor += duration > 0 ? engine::Time::deltaTime() / duration : 1.0f;
        // Each share applies to the distance still left, so the steps compound. The last step has
        // a share of 1 and puts the particles on the origin.
        pull(std::min(factor * factor, 1.0f));
        // With the defaults this fires about 0.48 s into the 0.6 s pull, and the flag keeps it to
        // one burst.
        if (!endPlayed && factor > whenPlayEnd) {
            endPlayed = true;
            if (end) {
                end->play();
            }
        }
        co_await engine::nextFrame();
    }
    co_await engine::nextFrame();
    fly->clear();
}
