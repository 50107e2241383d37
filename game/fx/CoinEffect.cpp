/*
 * Steers a burst of coin particles by rewriting their velocity, size and lifetime on each update.
 * InitiateEffect sizes the particle buffer and draws the speed factors, which OnBeforePlay needs
 * for its burst. The update then runs in two phases that share one timer: slowDown until the delay
 * has passed, then pull toward Target. The first coin to arrive starts the ringing routine, which
 * lasts as long as the particle system is alive.
 */
#include "game/fx/CoinEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/fx/AudioPlayerNew.h"

#include <algorithm>
#include <glm/gtx/norm.hpp>

ENGINE_REGISTER_COMPONENT(CoinEffect);

namespace {
glm::vec3 direction(const glm::vec3& v) {
    const float speed = glm::length(v);
    // A particle at rest has no direction; returning zero avoids dividing by a speed of zero.
    return speed <= 0.00001f ? glm::vec3(0) : v / speed;
}

float distanceXY(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.y - b.y));
}
} // namespace

void CoinEffect::fields(engine::FieldVisitor& v) {
    EffectBase::fields(v);
    v("startSpeed", startSpeed);
    v("attractionForce", attractionForce);
    v("delayAttractionTime", delayAttractionTime);
    v("emitCount", emitCount);
}

namespace {
// The bursts draw from a sequence of their own, so that showing a reward never moves the
// game's seeded random sequence (and with it the track a seeded run lays).
engine::SeededRandom& burstRandom() {
    static engine::SeededRandom random(4057);
    return random;
}
} // namespace

// The count is rounded down to a multiple of four, with four as the least: 20 gives 4 + 4 × 4 = 20
// factors, 10 gives 4 + 4 = 8, and 3 still gives 4.
std::vector<float> CoinEffect::SpeedFactors(int emitCount) {
    std::vector<float> out(4, 0.1f);
    if (emitCount < 8) {
        return out;
    }
    // 8 to 11 coins make one group, 12 to 15 two, 20 four: a group per four coins
    // beyond the first four.
    const int groups = std::max(1, emitCount / 4 - 1);
    for (int g = 0; g < groups; ++g) {
        // Drawn once per group, outside the insert, so that its four coins keep the same pace.
        const float f = static_cast<float>(burstRandom().nextDouble());
        out.insert(out.end(), 4, f);
    }
    return out;
}

void CoinEffect::InitiateEffect() {
    effectType = EffectType::CoinBoomFly;
    if (Particle) {
        // One slot for each particle the system may hold, since the loops index this buffer up to
        // the live count.
        particles.resize(static_cast<std::size_t>(std::max(0, Particle->maxParticles)));
        Particle->startSpeed = startSpeed;
    }
    lstCache = SpeedFactors(emitCount);
}

void CoinEffect::OnBeforePlay(glm::vec3, glm::vec3 end) {
    Target = end;
    timer = 0;
    isAttracting = false;
    bHasPlayAudio = false;
    if (!Particle) {
        return;
    }
    // The burst: as many coins as there are speed factors.
    Particle->emit(static_cast<int>(lstCache.size()));
    const int count = Particle->getParticles(particles);
    for (int i = 0; i < count; ++i) {
        auto& p = particles[static_cast<std::size_t>(i)];
        // Keeps the emitted direction but replaces the speed. With a startSpeed of 0.2, the first
        // four coins leave at 0.2 × 0.1 = 0.02.
        p.velocity = direction(p.velocity) * startSpeed * factor(static_cast<std::size_t>(i));
    }
    Particle->setParticles(particles, count);
}

void CoinEffect::update() {
    if (!Particle || !Particle->isAlive()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const int count = Particle->getParticles(particles);
    if (!isAttracting) {
        // The timer restarts because pull measures its shrinking from zero. The frame that
        // switches phase leaves the coins' data untouched.
        if (timer > delayAttractionTime) {
            isAttracting = true;
            timer = 0;
            return;
        }
        slowDown(dt, count);
    } else {
        pull(dt, count);
    }
    Particle->setParticles(particles, count);
}

void CoinEffect::slowDown(float dt, int count) {
    timer += dt;
    // A delay of zero counts as fully elapsed, which also avoids the division.
    const float t = delayAttractionTime > 0 ? std::clamp(timer / delayAttractionTime, 0.0f, 1.0f) : 1.0f;
    for (int i = 0; i < count; ++i) {
        auto& p = particles[static_cast<std::size_t>(i)];
        // Worked out afresh from startSpeed, so the slowing does not compound: halfway through the
        // delay the speed is 60% of the initial one, at the end 20%.
        p.velocity =
            direction(p.velocity) * startSpeed * (1 - 0.8f * t) * factor(static_cast<std::size_t>(i));
        // Grows from 0.05 to 0.15 in the first third of the delay, then holds.
        p.startSize = 0.05f + 0.1f * std::clamp(3 * t, 0.0f, 1.0f);
    }
}

void CoinEffect::pull(float dt, int count) {
    timer += dt;
    // Starts at the 0.15 where slowDown left off and shrinks to 0.08 over 1.5 seconds.
    const float size = 0.15f - 0.07f * std::clamp(timer / 1.5f, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        auto& p = particles[static_cast<std::size_t>(i)];
        p.startSize = size;
        if (distanceXY(p.position, Target) < 0.1f) {
            // Near enough across the screen: settle in, whatever the depth.
            p.velocity = glm::vec3(0);
            p.position += (Target - p.position) * std::clamp(10 * dt, 0.0f, 1.0f);
            if (distanceXY(p.position, Target) < 0.01f) {
                p.remainingLifetime = 0;
                // Later arrivals in the same play find the flag set, so only one ringing routine
                // runs for them.
                if (!bHasPlayAudio) {
                    bHasPlayAudio = true;
                    startRoutine(ringArrivals());
                }
            }
            continue;
        }
        const float f = factor(static_cast<std::size_t>(i));
        glm::vec3 wanted = direction(Target - p.position) * attractionForce;
        // Only fast groups get a stronger pull: a factor of 0.8 multiplies it by 1.6, while 0.5
        // and below keep the plain force.
        if (f > 0.5f) {
            wanted *= 2 * f;
        }
        // Closes a share dt of the gap each frame, 2% at 0.02 seconds, so coins bend toward the
        // target instead of snapping round.
        p.velocity += (wanted - p.velocity) * std::clamp(dt, 0.0f, 1.0f);
    }
}

engine::Routine CoinEffect::ringArrivals() {
    // Held as a Ref and tested after each wait, so the loop ends if the system goes away
    // meanwhile.
    engine::Ref<engine::ParticleSystem> system = Particle;
    while (system && system->isAlive()) {
        AudioPlayerNew::instance().PlaySound(AudioPlayerNew::kCoinSound, 1.0f, glm::vec3(0, 0, 100));
        co_await engine::seconds(kArrivalRing);
    }
}
