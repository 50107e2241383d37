/*
 * Drives a tint glow and a set of particle systems from one on/off switch. start() collects the
 * glow materials with the colours they had at that moment. StartEffect() and StopEffect() set the
 * direction of the glow and play or stop the particles at once, while update() moves the factor a
 * step per frame and repaints through applyGlow().
 */
#include "game/fx/SuperChestEffectNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/fx/ShadersNew.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ENGINE_REGISTER_COMPONENT(SuperChestEffectNew);

void SuperChestEffectNew::fields(engine::FieldVisitor& v) {
    v("particleSystems", particleSystems);
    v("glowRenderers", glowRenderers);
}

void SuperChestEffectNew::awake() {
    isRendering_ = false;
}

void SuperChestEffectNew::start() {
    for (auto& ps : particleSystems) {
        if (ps) {
            ps->playOnAwake = false;
        }
    }
    const int tint = ShadersNew::Instance().TintColor;
    for (auto& r : glowRenderers) {
        // A missing renderer or material is left out of both lists, so index i still pairs a
        // material with its own base colour.
        if (auto m = r ? r->material() : nullptr) {
            _glowMaterials.push_back(m);
            _glowBaseColors.push_back(m->getColor(tint));
        }
    }
    applyGlow();
}

void SuperChestEffectNew::update() {
    const float dt = engine::Time::deltaTime();
    if (_glowShouldBeOn && _glowAniFactor < 1) {
        _glowAniFactor += kGlowSpeed * dt;
    } else if (!_glowShouldBeOn && _glowAniFactor > 0) {
        _glowAniFactor -= kGlowSpeed * dt;
    }
    // A step can pass either end: 0.99 plus a 0.1 s frame gives 1.04, which is cut back to 1.
    _glowAniFactor = std::clamp(_glowAniFactor, 0.0f, 1.0f);
    applyGlow();
}

// Scales the stored base colour, not the current one, so repeated calls do not darken it further.
// Factor 0.25 gives about 0.15 of the base, and 0.5 gives half.
void SuperChestEffectNew::applyGlow() {
    // Eased: 0 at factor 0, 1 at factor 1, flat at both ends.
    const float c =
        0.5f * std::cos(std::numbers::pi_v<float> * _glowAniFactor + std::numbers::pi_v<float>) + 0.5f;
    const int tint = ShadersNew::Instance().TintColor;
    for (std::size_t i = 0; i < _glowMaterials.size(); ++i) {
        const engine::Color& base = _glowBaseColors[i];
        _glowMaterials[i]->setColor(tint, engine::Color(base.r * c, base.g * c, base.b * c, base.a * c));
    }
}

void SuperChestEffectNew::StartEffect() {
    // A repeated call while running must not play the particles again.
    if (isRendering_) {
        return;
    }
    isRendering_ = true;
    _glowShouldBeOn = true;
    for (auto& ps : particleSystems) {
        if (ps) {
            ps->play();
        }
    }
}

void SuperChestEffectNew::StopEffect() {
    isRendering_ = false;
    _glowShouldBeOn = false;
    for (auto& ps : particleSystems) {
        if (ps) {
            ps->stop();
        }
    }
}

void SuperChestEffectNew::SetVisible(bool visible) {
    gameObject().setActive(visible);
}

void SuperChestEffectNew::FastForwardEffect(int seconds) {
    for (auto& ps : particleSystems) {
        if (ps) {
            ps->simulate(static_cast<float>(seconds), false);
        }
    }
}
