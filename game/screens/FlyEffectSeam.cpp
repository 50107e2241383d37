/*
 * Moves an object in a straight line between two local points while its particle systems play.
 * Flying stores the path and starts the flight routine, which reads those members frame by frame,
 * plays the particles, lands exactly on the end, stops them and then runs the callback.
 */
#include "game/screens/FlyEffectSeam.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(FlyEffectSeam);

void FlyEffectSeam::fields(engine::FieldVisitor& v) {
    v("particleSystems", particleSystems);
    v("duration", duration);
}

void FlyEffectSeam::Flying(glm::vec2 from, glm::vec2 to, float seconds, std::function<void()> action) {
    start = from;
    end = to;
    duration = seconds;
    startRoutine(flight(std::move(action)));
}

void FlyEffectSeam::Fly() {
    for (const auto& ps : particleSystems) {
        if (ps) {
            ps->play();
        }
    }
}

void FlyEffectSeam::End() {
    for (const auto& ps : particleSystems) {
        if (ps) {
            ps->stop();
        }
    }
}

engine::Routine FlyEffectSeam::flight(std::function<void()> action) {
    // The object is placed at the start before the particles play, so they do not begin at its old
    // position.
    transform().setLocalPosition(glm::vec3(start, 0));
    Fly();
    float factor = 0;
    // A zero or negative duration lands at once instead of dividing by zero.
    while (factor < 1 && duration > 0) {
        co_await engine::nextFrame();
        // Each frame adds its share of the duration: 0.1 s of a 0.5 s flight adds 0.2. The last
        // step may pass 1, hence the clamp below.
        factor += engine::Time::deltaTime() / duration;
        transform().setLocalPosition(glm::vec3(glm::mix(start, end, std::clamp(factor, 0.0f, 1.0f)), 0));
    }
    transform().setLocalPosition(glm::vec3(end, 0));
    End();
    // The callback is optional and comes last, when the position is final and the particles have
    // been told to stop.
    if (action) {
        action();
    }
}
