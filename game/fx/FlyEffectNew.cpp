/*
 * Flies a bundle of particles and trails from one point to another in a routine spread over
 * frames. Flying stores the route and starts that routine, which shows the bundle, waits briefly,
 * moves it, hides it and calls back.
 */
#include "game/fx/FlyEffectNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(FlyEffectNew);

void FlyEffectNew::fields(engine::FieldVisitor& v) {
    v("particleSystems", particleSystems);
    v("trailRenderers", trailRenderers);
    v("start", start);
    v("end", end);
    v("duration", duration);
}

void FlyEffectNew::awake() {
    showTrails(false);
}

void FlyEffectNew::showTrails(bool shown) {
    for (auto& trail : trailRenderers) {
        if (trail) {
            trail->setActive(shown);
        }
    }
}

void FlyEffectNew::place(glm::vec2 at) {
    transform().setPosition(glm::vec3(at, 0));
}

void FlyEffectNew::Fly() {
    for (auto& ps : particleSystems) {
        if (ps) {
            ps->play();
        }
    }
    showTrails(true);
}

void FlyEffectNew::End() {
    for (auto& ps : particleSystems) {
        if (ps) {
            ps->stop();
        }
    }
    showTrails(false);
}

void FlyEffectNew::Flying(glm::vec2 from, glm::vec2 to, float seconds, std::function<void()> action) {
    // The routine reads these fields as it runs, so they are set before it starts.
    start = from;
    end = to;
    duration = seconds;
    startRoutine(flight(std::move(action)));
}

engine::Routine FlyEffectNew::flight(std::function<void()> action) {
    place(start);
    Fly();
    // The sparks gather for a moment before the bundle sets off.
    float wait =
        0.3f *
        (!particleSystems.empty() && particleSystems.front() ? particleSystems.front()->startLifetime : 0);
    // Lasts 0.3 of the first system's particle lifetime: 0.6 seconds for a lifetime of 2, and none
    // without a first system.
    while (wait > 0) {
        wait -= engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
    for (float factor = 0;;) {
        // Tested before the step, so the bundle spends a frame at the end point before it is
        // hidden.
        if (factor >= 1) {
            place(end);
            End();
            // Called last, when the bundle is already stopped and hidden.
            if (action) {
                action();
            }
            co_return;
        }
        // A duration of 0.5 seconds adds 0.2 in a frame of 0.1; zero or less jumps to the end at
        // once.
        factor += duration > 0 ? engine::Time::deltaTime() / duration : 1.0f;
        place(glm::mix(start, end, std::clamp(factor, 0.0f, 1.0f)));
        co_await engine::nextFrame();
    }
}
