/*
 * Moves an item from a start marker to `end`, keeps a trail system on it, then plays a burst and
 * runs the caller's callback. SelectParticle comes first: it picks both particle systems, puts the
 * item back at the start and shows it. SetEndPos may then replace the destination, and Flying
 * launches the flight routine. The routine reads the shared fields as it goes, so changing them
 * mid-flight affects the running flight.
 */
#include "game/fx/FlyHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/fx/AudioPlayerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(FlyHelperNew);

void FlyHelperNew::fields(engine::FieldVisitor& v) {
    v("duration", duration);
    v("item", item);
    v("ps", ps);
    v("start", start);
    v("curveScale", curveScale);
    v("curveY", curveY);
    v("coinEnd", coinEnd);
    v("keyEnd", keyEnd);
}

void FlyHelperNew::awake() {
    if (coinEnd) {
        end = coinEnd->transform().position();
    }
}

void FlyHelperNew::placeTrailAtItem() {
    if (currentFlyPs && item) {
        currentFlyPs->transform().setPosition(item->transform().position());
    }
}

void FlyHelperNew::SelectParticle(engine::ParticleSystem* fly, engine::ParticleSystem* boom) {
    currentFlyPs = engine::Ref<engine::ParticleSystem>(fly);
    currentBoomPs = engine::Ref<engine::ParticleSystem>(boom);
    if (item && start) {
        item->transform().setPosition(start->transform().position());
        item->transform().setLocalScale(glm::vec3(1, 1, 0));
    }
    placeTrailAtItem();
    if (item) {
        item->setActive(true);
    }
}

// `action` runs only if the flight gets through its movement loop with the item still alive.
void FlyHelperNew::Flying(float seconds, std::function<void()> action) {
    duration = seconds;
    startRoutine(flight(std::move(action)));
}

engine::Routine FlyHelperNew::flight(std::function<void()> action) {
    if (currentFlyPs) {
        currentFlyPs->play();
    }
    AudioPlayerNew::instance().PlaySound("prop_fly", false);
    co_await engine::nextFrame();
    if (!item || !start) {
        co_return;
    }
    // `to` is in this object's local space, so the path is right only while the start marker and
    // the item use that space too.
    const glm::vec3 from = start->transform().localPosition();
    const glm::vec3 to = transform().inverseTransformPoint(end);
    for (float factor = 0; factor < 1;) {
        // With a duration of 2 and a frame of 0.5 s the factor grows by 0.25, giving four steps; a
        // zero or negative duration finishes in one.
        factor += duration > 0 ? engine::Time::unscaledDeltaTime() / duration : 1.0f;
        const float x = glm::mix(from.x, to.x, std::clamp(factor, 0.0f, 1.0f));
        const float y = glm::mix(from.y, to.y, std::clamp(curveY.evaluate(factor), 0.0f, 1.0f));
        item->transform().setLocalPosition(glm::vec3(x, y, 0));
        item->transform().setLocalScale(glm::vec3(1, 1, 0) * curveScale.evaluate(factor));
        placeTrailAtItem();
        co_await engine::nextFrame();
        if (!item) {
            co_return;
        }
    }
    AudioPlayerNew::instance().StopSound("prop_fly");
    // Lands exactly on `end` even when curveY does not finish at 1.
    item->transform().setPosition(end);
    item->setActive(false);
    float burst = 0;
    if (currentBoomPs) {
        currentBoomPs->transform().setPosition(end);
        currentBoomPs->play();
        // Without a burst system the wait below is zero seconds.
        burst = currentBoomPs->startLifetime;
    }
    AudioPlayerNew::instance().PlaySound("prop_boom", false);
    co_await engine::realSeconds(burst);
    if (currentFlyPs) {
        currentFlyPs->stop();
        if (start) {
            currentFlyPs->transform().setPosition(start->transform().position());
        }
    }
    if (action) {
        action();
    }
}
