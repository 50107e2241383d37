/*
 * Declares the component that holds the runner's particle effects and the state needed to move
 * them. References listed in fields are configured data, while awake and Initialize fill the
 * cached ones that update reads every frame. Callers change the effects through the small
 * switching methods.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine
class CharacterModelNew;
class CharacterNew;
class GameNew;
class ParticleFollowNew;

// The particle effects that travel with the runner: the flypack's three exhaust
// stages, the speed-up trail, the dust of a jump-roll, the snow and the star field.
class CharacterRenderingEffectsNew : public engine::Component {
    ENGINE_COMPONENT(CharacterRenderingEffectsNew)

    engine::Ref<engine::GameObject> flypackParticles;
    engine::Ref<ParticleFollowNew> flypackParticleStart, flypackParticleIng, flypackParticleEnd;
    engine::Ref<engine::GameObject> speedup;
    engine::Ref<ParticleFollowNew> speedupFollow;
    engine::Ref<engine::ParticleSystem> jumpRoolPs;
    engine::Ref<ParticleFollowNew> jumpRollFollow;
    bool _showSnow = true;
    engine::Ref<engine::ParticleSystem> _snow, _snowLow;
    bool _showStars = false;
    engine::Ref<engine::GameObject> _stars;
    // Added to the runner's z to place the snow.
    float _zOffset = 60;
    engine::Ref<CharacterNew> _character;
    // Whichever of _snow and _snowLow awake chose; null if that one was not assigned.
    engine::Ref<engine::ParticleSystem> _currentSnow;
    engine::Ref<GameNew> _game;
    // Rate read in awake and put back when the runner leaves an underground section.
    float _originalEmissionRate = 0;
    // Set by ActivateSnow and cleared by DeactivateSnow; update moves the snow only while it is
    // true.
    bool _snowActive = false;
    glm::vec3 _snowOriginalPosition{0};
    engine::Ref<engine::GameObject> _snowTransform;
    // World position at awake. Its z acts as the offset from the runner.
    glm::vec3 _starsOriginalPosition{0};

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;
    void update() override;

    engine::GameObject* FlypackParticles() const { return flypackParticles.get(); }
    void Initialize(CharacterModelNew& characterModel);
    void SetStartParticlesActive();
    void SetIngParticlesActive();
    void SetEndParticlesActive();
    void SetSpeedupActive();
    void SetSpeedupDeactive();
    void SetJumpRool();
    void ActivateSnow();
    void DeactivateSnow();
    bool SnowActive() const { return _snowActive; }

private:
    void ShowStage(ParticleFollowNew* shown);
    // Ends the stage menu subscription; empty until Initialize finds a game.
    std::function<void()> leaveMenu_;
};
