/*
 * Picks and drives the particle effects around the runner. On waking it settles which of two snow
 * systems is used and saves that system's emission rate and the star field's position. Initialize
 * then ties the followers to points on the model, and it has to come after awake because it reads
 * the chosen snow. From there update carries snow and stars along the track by the runner's z,
 * while the driver's calls switch the other effects on and off. Entering the stage menu stops the
 * snow through a subscription that lasts until onDestroy.
 */
#include "game/run/CharacterRenderingEffectsNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/DeviceInfoNew.h"
#include "game/fx/ParticleFollowNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"

ENGINE_REGISTER_COMPONENT(CharacterRenderingEffectsNew);

namespace {
void setActive(engine::Component* c, bool active) {
    if (c) {
        c->gameObject().setActive(active);
    }
}

// Leaves the follower's target as it was when either side is null, so an effect or model point
// that was not assigned is passed over.
void follow(engine::Ref<ParticleFollowNew>& follower, engine::GameObject* target) {
    if (follower && target) {
        follower->Target = engine::Ref<engine::GameObject>(target);
    }
}
} // namespace

void CharacterRenderingEffectsNew::fields(engine::FieldVisitor& v) {
    v("flypackParticles", flypackParticles);
    v("flypackParticleStart", flypackParticleStart);
    v("flypackParticleIng", flypackParticleIng);
    v("flypackParticleEnd", flypackParticleEnd);
    v("speedup", speedup);
    v("speedupFollow", speedupFollow);
    v("jumpRoolPs", jumpRoolPs);
    v("jumpRollFollow", jumpRollFollow);
    v("_showSnow", _showSnow);
    v("_snow", _snow);
    v("_snowLow", _snowLow);
    v("_showStars", _showStars);
    v("_stars", _stars);
    v("_zOffset", _zOffset);
}

void CharacterRenderingEffectsNew::awake() {
    const auto level = DeviceInfoNew::Instance().performanceLevel;
    // Low performance takes _snowLow and High takes _snow. Any other level, or _showSnow being
    // off, hides both objects, yet _currentSnow still points at _snowLow.
    if (level == DeviceInfoNew::PerformanceLevel::Low && _showSnow) {
        setActive(_snow.get(), false);
        _currentSnow = _snowLow;
    } else if (level == DeviceInfoNew::PerformanceLevel::High && _showSnow) {
        setActive(_snowLow.get(), false);
        _currentSnow = _snow;
    } else {
        setActive(_snow.get(), false);
        setActive(_snowLow.get(), false);
        _currentSnow = _snowLow;
    }
    if (_currentSnow) {
        _currentSnow->stop(true);
        // Saved because update writes 0 into emissionRate underground and needs the old value to
        // restore it.
        _originalEmissionRate = _currentSnow->emissionRate;
    }
    if (_stars) {
        _stars->setActive(_showStars);
        _starsOriginalPosition = _stars->transform().position();
    }
}

void CharacterRenderingEffectsNew::onDestroy() {
    // The listener captures this, so it must end with the component. The function is empty if
    // Initialize never ran or found no game.
    if (leaveMenu_) {
        leaveMenu_();
    }
}

void CharacterRenderingEffectsNew::Initialize(CharacterModelNew& model) {
    if ((_game = GameNew::Instance())) {
        leaveMenu_ =
            NeighbourEvent<>(_game->OnStageMenuSequence, _game.get()).listen([this] { DeactivateSnow(); });
    }
    _character = CharacterNew::Instance();
    // All three stages trail the same point on the model; ShowStage decides which one is visible.
    for (auto* stage : {&flypackParticleStart, &flypackParticleIng, &flypackParticleEnd}) {
        follow(*stage, model.flypackCloudPosition.get());
    }
    follow(speedupFollow, &model.gameObject());
    follow(jumpRollFollow, model.footJoint.get());
    if (_currentSnow) {
        _snowTransform = engine::Ref<engine::GameObject>(&_currentSnow->gameObject());
        _snowOriginalPosition = _snowTransform->transform().position();
    }
}

void CharacterRenderingEffectsNew::update() {
    const float z = _character ? _character->transform().position().z : 0.0f;
    if (_snowActive && _snowTransform && _currentSnow) {
        // Only z moves, while x and y stay where Initialize found them: with _zOffset 60 and the
        // runner at z 100, the snow sits at z 160.
        _snowTransform->transform().setPosition(
            {_snowOriginalPosition.x, _snowOriginalPosition.y, z + _zOffset});
        // No snow falls inside the underground sections.
        const bool underground = _character && _character->isInsideUndertrack;
        const float rate = underground ? 0.0f : _originalEmissionRate;
        if (_currentSnow->emissionRate != rate) {
            _currentSnow->emissionRate = rate;
        }
    }
    if (_showStars && _stars) {
        // The stars use their own starting z as the offset: a field that began at z 200 stands at
        // 300 when the runner is at 100.
        _stars->transform().setPosition(
            {_starsOriginalPosition.x, _starsOriginalPosition.y, z + _starsOriginalPosition.z});
    }
}

// Keeps the stages exclusive by switching off those that do not match. Null stages are skipped
// before the comparison, so a null argument matches none and hides all three.
void CharacterRenderingEffectsNew::ShowStage(ParticleFollowNew* shown) {
    for (auto* stage : {flypackParticleStart.get(), flypackParticleIng.get(), flypackParticleEnd.get()}) {
        if (!stage) {
            continue;
        }
        stage->gameObject().setActive(stage == shown);
        if (stage == shown) {
            stage->setEnabled(true);
        }
    }
}

void CharacterRenderingEffectsNew::SetStartParticlesActive() {
    ShowStage(flypackParticleStart.get());
}

void CharacterRenderingEffectsNew::SetIngParticlesActive() {
    ShowStage(flypackParticleIng.get());
}

void CharacterRenderingEffectsNew::SetEndParticlesActive() {
    ShowStage(flypackParticleEnd.get());
}

void CharacterRenderingEffectsNew::SetSpeedupActive() {
    if (speedup) {
        speedup->setActive(true);
    }
    if (speedupFollow) {
        speedupFollow->gameObject().setActive(true);
        speedupFollow->setEnabled(true);
    }
}

void CharacterRenderingEffectsNew::SetSpeedupDeactive() {
    if (speedupFollow) {
        speedupFollow->gameObject().setActive(false);
        speedupFollow->setEnabled(false);
    }
    if (speedup) {
        speedup->setActive(false);
    }
}

void CharacterRenderingEffectsNew::SetJumpRool() {
    if (jumpRoolPs) {
        jumpRoolPs->gameObject().setActive(true);
        jumpRoolPs->play();
    }
    if (jumpRollFollow) {
        jumpRollFollow->setEnabled(true);
    }
}

void CharacterRenderingEffectsNew::ActivateSnow() {
    // The flag limits play to one call until DeactivateSnow clears it. Without a chosen snow it
    // stays false, and update then leaves the snow alone.
    if (!_snowActive && _currentSnow) {
        _currentSnow->play();
        _snowActive = true;
    }
}

void CharacterRenderingEffectsNew::DeactivateSnow() {
    if (_snowActive) {
        _snowActive = false;
        if (_currentSnow) {
            _currentSnow->stop();
        }
    }
}
