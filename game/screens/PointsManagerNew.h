#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class CharacterController;
class GameObject;
} // namespace engine

struct AudioClipInfoNew;
class PointAnimationCtrlNew;
class PointListNew;
class PointNew;

// The walker's fields and their defaults.
class PointsManagerBase : public engine::Component {
public:
    engine::Ref<PointListNew> list;
    // What CreateNew instantiates as the actor.
    engine::TemplateRef model;
    // The current goal on the ground plane.
    engine::Ref<engine::GameObject> target;
    // Holds every walker while the application is paused.
    inline static bool _isApplicationPaused = false;
    engine::Ref<PointAnimationCtrlNew> targetAnim;
    // Character models any walker showed since the last start, so that two walkers of a
    // stage do not show the same one.
    inline static std::vector<std::string> hasShowedModels;
    engine::Ref<engine::AudioSource> audioSource;
    glm::vec3 temp{0};
    engine::Ref<engine::GameObject> thing;
    // Raised each time the walk stops.
    engine::Event<> onStop;
    engine::Ref<engine::CharacterController> characterController;
    glm::vec3 velocity{0};
    // What the walk moves; the walker's own object when the scene names none.
    engine::Ref<engine::GameObject> trans;
    engine::Ref<PointNew> currentPoint;
    bool wait = false;
    float pointToPointThreshold = 2;
    engine::Ref<engine::GameObject> refrence;

    void fields(engine::FieldVisitor& v) override;
};

// Walks an actor of the menu stage through its waypoints: starts the current point's
// action, steps it every frame, moves the actor when the action asks, and goes on by the
// list's group rules until the list is finished.
class PointsManagerNew : public PointsManagerBase {
    ENGINE_COMPONENT(PointsManagerNew)

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    void Play();
    void GoToNextPoint();
    void BreakLoop();
    void OnStop();
    bool Wait() const { return wait; }
    void SetWait(bool value);
    void SetPointStart();
    void Check();

    PointAnimationCtrlNew* TargetAnim() const { return targetAnim.get(); }
    engine::GameObject* Refrence() const { return refrence.get(); }
    engine::GameObject& Trans();
    engine::GameObject& Target();

    void Move(float delta);
    void RotatoToPoint();
    void RotatoToTarget();
    void SetTransformTo(const engine::GameObject& to);
    void SetTransformToTarget();
    static void SetTranformPQ(engine::GameObject& moved, const engine::GameObject& source);
    float GetDistanceToTarget();
    void SetPositionAccordingRefrence(const glm::vec3& position);
    void PlaySound(const AudioClipInfoNew* clip, bool loop);
    void StopSound();
    void InitializedModel(const glm::vec3& localPosition, const glm::vec3& localEulerDegrees);
    void InitializeCharacterModel(const std::string& modelName, int outfit);

private:
    void initEveryPoint();
    void rotateToward(const glm::quat& goal);
};
