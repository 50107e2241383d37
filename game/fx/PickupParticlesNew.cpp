/*
 * Turns pickups into sound and effects. A coin's height above the sub-scene's lowest point decides
 * its pitch: high coins advance an air counter along a curve, lower ones step up a table of
 * semitones, and each branch resets the other's counter. A power-up plays a sound and starts a
 * routine that flashes one renderer. A waking component puts itself in a static slot, so the last
 * to wake is the instance.
 */
#include "game/fx/PickupParticlesNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/myTweenNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/ShadersNew.h"
#include "game/track/IPickupNew.h"
#include "game/track/SubSceneNew.h"
#include "game/track/TrackControllerNew.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(PickupParticlesNew);

namespace {
engine::Ref<PickupParticlesNew>& slot() {
    static engine::Ref<PickupParticlesNew> s;
    return s;
}

bool strictlyNear(float y, float centre) {
    return y > centre - 0.005f && y < centre + 0.005f;
}

bool within(float y, float centre) {
    return y > centre - 0.05f && y < centre + 0.05f;
}
} // namespace

PickupParticlesNew* PickupParticlesNew::Instance() {
    return slot().get();
}

void PickupParticlesNew::fields(engine::FieldVisitor& v) {
    v("slendro", slendro);
    v("CoinEFX", CoinEFX);
    v("PowerUpEFX", PowerUpEFX);
    v("compressCurve", compressCurve);
    v("coinPs", coinPs);
    v("powerupEffect", powerupEffect);
}

void PickupParticlesNew::awake() {
    slot() = engine::Ref<PickupParticlesNew>(this);
}

// The flash stays hidden until a power-up shows it.
void PickupParticlesNew::start() {
    if (powerupEffect.target) {
        if (auto* renderer = powerupEffect.target->getComponent<engine::Renderer>()) {
            renderer->setEnabled(false);
        }
    }
}

void PickupParticlesNew::onDestroy() {
    // Only the registered component clears the slot, so destroying an older one leaves its
    // successor in place.
    if (slot().get() == this) {
        slot().reset();
    }
}

// True for anything below L + 0.1, within 0.005 of L + 8.8, or within 0.05 of L + 10, L + 29 or L
// + 35. With L = 0, a height of 10.04 matches and 8.81 does not.
bool PickupParticlesNew::IsOnSpecialPlatform(float L, float y) {
    return y < L + 0.1f || strictlyNear(y, L + 8.8f) || within(y, L + 10) || within(y, L + 29) ||
           within(y, L + 35);
}

float PickupParticlesNew::NextCoinPitch(float L, float y) {
    if (y > L + kHighAboveLowest) {
        coinStairway = 0;
        // With the default linear curve the first high coin gives 0.92, and the 25th, read at 24 /
        // 48, about 1.30.
        const float pitch =
            std::pow(2.0f, compressCurve.evaluate(static_cast<float>(flyCount) / kAirCoinsForFullCurve)) *
            kAirScale;
        // The count stops at a million, so it cannot overflow.
        flyCount = flyCount < 1'000'000 ? flyCount + 1 : flyCount;
        return pitch;
    }
    flyCount = 0;
    // An empty table would make the remainder below divide by zero.
    if (slendro.empty()) {
        return kGroundScale;
    }
    const int steps = static_cast<int>(slendro.size());
    int index = 0;
    // A special height restarts the scale at entry 0. Elsewhere the step moves before it is read,
    // so the next coin uses entry 1: 13 semitones in the default table, a pitch of about 0.89.
    // Once reached, the last entry repeats.
    if (IsOnSpecialPlatform(L, y)) {
        coinStairway = 0;
    } else {
        if (coinStairway < steps - 1) {
            ++coinStairway;
        }
        // The double remainder keeps the index in range even if the public counter was set below
        // zero: with 17 entries, -4 reads entry 13.
        index = ((coinStairway % steps) + steps) % steps;
    }
    // Twelve semitones double the pitch, so a table value of 12 gives 2 * 0.42 = 0.84.
    return std::pow(2.0f, static_cast<float>(slendro[static_cast<std::size_t>(index)]) / 12.0f) *
           kGroundScale;
}

void PickupParticlesNew::PickedupCoin(const IPickupNew& pickup) {
    // Without a track or a current sub-scene, heights are measured from zero.
    float lowest = 0;
    if (TrackControllerNew::HasInstance()) {
        if (SubSceneNew* sub = TrackControllerNew::Instance().GetCurrentSubScene()) {
            lowest = sub->lowestPoint;
        }
    }
    const glm::vec3 at = pickup.gameObject().transform().position();
    const float pitch = NextCoinPitch(lowest, at.y);
    AudioPlayerNew::instance().PlaySound(AudioPlayerNew::kCoinSound, pitch, at);
    if (coinPs) {
        coinPs->play();
    }
}

void PickupParticlesNew::PickedupPowerUp() {
    AudioPlayerNew::instance().PlaySound("mirva_Qx_powerUp", true);
    PickedupDefaultPowerUp();
}

void PickupParticlesNew::PickedupDefaultPowerUp() {
    // The target is checked here because flash uses it at once, without a check of its own.
    if (powerupEffect.target && gameObject().activeInHierarchy()) {
        startRoutine(flash(powerupEffect));
    }
}

// Takes the details by value because the routine outlives the call that starts it.
engine::Routine PickupParticlesNew::flash(EffectDetails d) {
    engine::Ref<engine::GameObject> target = d.target;
    target->transform().setLocalEulerAngles(glm::vec3(0, 0, engine::Random::range(0.0f, 360.0f)));
    auto* found = target->getComponent<engine::Renderer>();
    engine::Ref<engine::Renderer> renderer(found);
    std::shared_ptr<engine::Material> material = found ? found->sharedMaterial() : nullptr;
    // Made before it is awaited: g++ 12 frees a lambda built inside a co_await twice.
    engine::Routine tween =
        myTweenNew::To(d.duration, [target, renderer, material, curve = d.scaleCurve](float t) {
            // Either may be gone before the tween ends, so both are checked on each step.
            if (!target || !renderer) {
                return;
            }
            const float c = std::clamp(t, 0.0f, 1.0f);
            renderer->setEnabled(true);
            if (material) {
                // Goes from white at t = 0 to black at t = 1. The colour uses the clamped value,
                // while the scale curve below gets t as it comes.
                material->setColor(ShadersNew::Instance().MainColor, engine::Color(1 - c, 1 - c, 1 - c, 1));
            }
            target->transform().setLocalScale(glm::vec3(1) * curve.evaluate(t));
        });
    co_await tween;
    if (renderer) {
        renderer->setEnabled(false);
    }
}
