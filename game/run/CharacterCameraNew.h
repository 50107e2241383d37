#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/run/CameraConfigNew.h"
#include "game/run/CameraFollowModeNew.h"
#include "game/run/CameraFollowPlayerConfigNew.h"
#include "game/run/CameraStateNew.h"
#include "game/run/UndertrackCameraSettingsNew.h"

namespace engine {
// Kept out of this header to keep the render layer out of the runner.
class Camera;
} // namespace engine
class CameraShakeControllerNew;
class CameraWobbleControllerNew;
class ConcavePostTreatment;

// The run camera's fields and their defaults; CharacterCameraNew holds the behaviour.
class CharacterCameraBase : public engine::Component {
public:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Animation> _anim;
    // The field of view the camera shows, in degrees (vertical); copied to the camera.
    float fieldOfView = 60;

    CameraConfigNew CurrentCameraConfig;
    CameraConfigNew StartCameraConfig;
    CameraConfigNew EndCameraConfig;
    CameraFollowPlayerConfigNew currentCameraFollowPlayerConfig;
    CameraStateNew CurrentCameraState;
    CameraFollowModeNew CurrentFollowMode = CameraFollowModeNew::TopMenu;
    float TransitionTime = 0;
    float CurrentTransitionProgress = 0;
    float currentTunnelProgress = 0;
    float InternalUndertrackEnterCameraProgress = 0;
    float InternalUndertrackExitCameraProgress = 0;
    float currentSpringProgress = 0;

    engine::AnimationCurve TunnelCameraBlending = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve UndertrackEnterStairCameraBlending = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve UndertrackExitStairCameraBlending = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve UndertrackPostStairCameraBlending = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve UndertrackSpringUpCameraBlending = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve UndertrackSpringDownCameraBlending = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve UndertrackCameraSpringBlending = engine::AnimationCurve::linear(0, 0, 1, 1);
    UndertrackCameraSettingsNew UndertrackStairCameraSettings;

    float previousCharacterPosX = 0;
    float previousCharacterPosY = 0;
    float valueSpeedX = 0;
    float valueSpeedY = 0;
    float XFactor = 0.05f;
    float YFactor = 0.1f;
    bool SmoothCameraHorizontalMovement = false;
    float FOVBlendSpeed = 2;
    float MaxCameraHeight = -1;
    float StartPostionY = 0;
    CameraStateNew topMenuCameraState;
    CameraStateNew topMenuCameraParentState;

    // The effects on the camera's object; the fisheye may sit on a child. Each may be missing.
    engine::Ref<CameraShakeControllerNew> cameraShakeController;
    engine::Ref<CameraWobbleControllerNew> cameraWobbleController;
    engine::Ref<ConcavePostTreatment> concavePostTreatment;

    void fields(engine::FieldVisitor& v) override {
        v("fieldOfView", fieldOfView);
        v("currentCameraFollowPlayerConfig", currentCameraFollowPlayerConfig);
        v("TunnelCameraBlending", TunnelCameraBlending);
        v("UndertrackEnterStairCameraBlending", UndertrackEnterStairCameraBlending);
        v("UndertrackExitStairCameraBlending", UndertrackExitStairCameraBlending);
        v("UndertrackPostStairCameraBlending", UndertrackPostStairCameraBlending);
        v("UndertrackSpringUpCameraBlending", UndertrackSpringUpCameraBlending);
        v("UndertrackSpringDownCameraBlending", UndertrackSpringDownCameraBlending);
        v("UndertrackCameraSpringBlending", UndertrackCameraSpringBlending);
        v("UndertrackStairCameraSettings", UndertrackStairCameraSettings);
        v("XFactor", XFactor);
        v("YFactor", YFactor);
        v("FOVBlendSpeed", FOVBlendSpeed);
    }
};

// The run camera: a fixed pose in the menu, during a run behind and above the runner by
// the current configuration, with timed and progress-driven blends between configurations.
class CharacterCameraNew : public CharacterCameraBase {
    ENGINE_COMPONENT(CharacterCameraNew)

    static CharacterCameraNew* Instance();
    static void ResetInstance();

    engine::Camera* Camera();
    // The clip animation of the camera's parent, which plays the menu and intro pans.
    engine::Animation* Animation();
    const CameraFollowPlayerConfigNew& CurrentCameraFollowPlayerConfig() const {
        return currentCameraFollowPlayerConfig;
    }
    void SetCurrentTunnelProgress(float p) { currentTunnelProgress = p; }
    void SetUndertrackEnterCameraProgress(float p) { InternalUndertrackEnterCameraProgress = p; }
    void SetUndertrackExitCameraProgress(float p) { InternalUndertrackExitCameraProgress = p; }
    void SetCurrentSpringProgress(float p) { currentSpringProgress = p; }
    void SetMaxCameraHeight(float h) { MaxCameraHeight = h; }
    void SetStartPositionY(float y) { StartPostionY = y; }
    void SetConcavePostTreatmentEnable(bool enabled);
    // The fisheye's strength as a share of the distortion it was created with.
    void SetConcavePostTreatmentPercent(float percent);
    CameraShakeControllerNew* ShakeController() const { return cameraShakeController.get(); }

    void UpdatePosition(const glm::vec3& position, const glm::quat& rotation, float deltaTime,
                        bool allowHeightBlending);
    void SetCameraTransition(CameraFollowModeNew mode, float transitionTime);
    void SetCameraToTunnleTransition();
    void SetCameraToNormal();
    void SetCameraToTopMenu();
    void Reset(const glm::vec3& position, const glm::quat& rotation, bool resetPos);
    void StartRun(const glm::vec3& position, const glm::quat& rotation);
    void ReviveNew();

    void NormalUpdatePosition(bool allowHeightBlending, const glm::vec3& position, const glm::quat& rotation,
                              float fov, float deltaTime);
    void TransitionUpdatePosition(float deltaTime);
    void UpdateTunnelTransitionStep();
    void UpdateStairTransitionStepDown();
    void UpdateStairTransitionStepUp();
    void UpdateJumpTransitionStepUpBefore();
    void UpdateJumpTransitionStepUpAfter();
    void UpdateJumpTransitionStepDownBefore();
    void UpdateJumpTransitionStepDownAfter(const glm::vec3& position);

    // Width over height that the field of view is framed for: the camera's own, but
    // never wider than a phone held upright, so a landscape window shows more of the
    // city at the sides instead of zooming in until the runner leaves the bottom edge.
    // 1 while the camera has no size to measure.
    float Aspect();
    static constexpr float kPortraitAspect = 9.0f / 16.0f;

    void awake() override;

    // Puts the rig's field of view on the camera.
    void ApplyFieldOfView();

private:
    void ApplyState();
    void CaptureMenuPoses();
    void FindEffects();
    bool captured_ = false;
};
