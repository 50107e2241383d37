#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {

class Material;

// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    float rotation = 0; // degrees, about the view axis
    Color startColor = Color::white();
    std::uint32_t randomSeed = 0;

    float age() const { return startLifetime - remainingLifetime; }
    // 0 at birth, 1 at death.
    float normalizedAge() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

enum class SimulationSpace { Local, World, Custom };
enum class StopAction { None, Disable, Destroy, Callback };

// Emits and simulates billboard particles. Emission runs while playing; a stopped
// system lets its live particles finish, and once none are left its stop action runs
// ("callback" sends OnParticleSystemStopped to the object's components and calls
// `stopped`).
class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    // Colour and size multipliers reached at the end of a particle's life.
    Color endColor = Color::white();
    float endSize = 1;
    float gravityModifier = 0;
    int maxParticles = 1000;
    float emissionRate = 10; // per second
    // "cone" (along +z, `shapeAngle` degrees), "sphere" or "point".
    std::string shape = "cone";
    float shapeAngle = 25;
    float shapeRadius = 1;
    // "local", "world" or "custom" (relative to customSimulationSpace).
    std::string simulationSpaceName = "local";
    Ref<GameObject> customSimulationSpace;
    float simulationSpeed = 1;
    std::string stopActionName = "none";
    std::string materialName = "Particle";

    void fields(FieldVisitor& v) override;
    void awake() override;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;
    ~ParticleSystem() override;

    void play();
    // Stops emitting; `clearParticles` also removes the live ones at once.
    void stop(bool clearParticles = false);
    void pause();
    void clear();
    void emit(int count);
    // Advances by `seconds` at once (in steps of at most 1/30 s); `restart` clears first.
    void simulate(float seconds, bool restart = false);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && !paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Copies the live particles into `out` (resized when smaller); returns the count.
    int getParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `count` of `in` (at most maxParticles).
    void setParticles(const std::vector<Particle>& in, int count);
    void setParticles(const std::vector<Particle>& in) { setParticles(in, static_cast<int>(in.size())); }
    const std::vector<Particle>& particles() const { return particles_; }

    SimulationSpace simulationSpace() const;
    void setSimulationSpace(SimulationSpace space, GameObject* custom = nullptr);
    StopAction stopAction() const;
    void setStopAction(StopAction action);
    // From simulation space to world space.
    glm::mat4 simulationToWorld() const;

    std::function<void()> stopped;

    std::shared_ptr<Material> material() const;
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    static const std::vector<ParticleSystem*>& active();

private:
    void step(float dt);
    void spawn(int count);
    float random01();
    void finishIfDone();
    void removeFromActive();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    bool wasAlive_ = false;
    std::minstd_rand rng_;
    mutable std::shared_ptr<Material> material_;
    std::size_t activeSlot_ = static_cast<std::size_t>(-1);
};

} // namespace engine
