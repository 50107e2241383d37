/*
 * Poses the run camera from the runner's position. UpdatePosition lets the current follow mode
 * blend CurrentCameraConfig, NormalUpdatePosition turns that config into CurrentCameraState, and
 * ApplyState writes the state to the transform and the engine camera. Timed transitions advance
 * with deltaTime, while tunnel, stair and spring blends read progress values that callers set
 * before UpdatePosition. When a blend ends, its step also switches the follow mode, which takes
 * effect on the next call.
 */
#include "game/run/CharacterCameraNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/run/CameraShakeControllerNew.h"
#include "game/run/CameraWobbleControllerNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/ConcavePostTreatment.h"
#include "game/ui_framework/SmoothDampFloatNew.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

ENGINE_REGISTER_COMPONENT(CharacterCameraNew);

namespace {

engine::Ref<CharacterCameraNew>& instanceSlot() {
    static engine::Ref<CharacterCameraNew> instance;
    return instance;
}

// Smooths toward a target, keeping the old value when the step yields no number.
float smoothKeep(float current, float target, float& speed, float smoothTime) {
    const float v = SmoothDampFloatNew::Smooth(current, target, speed, smoothTime, engine::Time::deltaTime());
    // A NaN result is replaced by the target, so the axis jumps there instead of smoothing.
    return std::isnan(v) ? target : v;
}

} // namespace

CharacterCameraNew* CharacterCameraNew::Instance() {
    auto& slot = instanceSlot();
    // A search that finds nothing leaves the slot empty, so the next call searches again.
    if (!slot) {
        slot = CharacterNeighboursNew::FindInScene<CharacterCameraNew>();
    }
    return slot.get();
}

void CharacterCameraNew::ResetInstance() {
    instanceSlot().reset();
}

float CharacterCameraNew::Aspect() {
    if (auto* cam = Camera()) {
        const float a = cam->aspect();
        // Callers divide by the result, so a NaN, infinite, zero or negative aspect falls through
        // to the screen size.
        if (std::isfinite(a) && a > 0) {
            return std::min(a, kPortraitAspect);
        }
    }
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // A 1920 by 1080 screen gives 1.78 and is capped at 0.5625; 1080 by 2400 gives 0.45 and stays.
    return w > 0 && h > 0 ? std::min(static_cast<float>(w) / static_cast<float>(h), kPortraitAspect) : 1.0f;
}

engine::Camera* CharacterCameraNew::Camera() {
    if (!_camera) {
        _camera = getComponent<engine::Camera>();
    }
    return _camera.get();
}

void CharacterCameraNew::ApplyFieldOfView() {
    if (auto* cam = Camera()) {
        cam->fieldOfView = fieldOfView;
    }
}

engine::Animation* CharacterCameraNew::Animation() {
    if (!_anim) {
        if (auto* parent = gameObject().parent()) {
            _anim = parent->getComponent<engine::Animation>();
        }
    }
    return _anim.get();
}

void CharacterCameraNew::awake() {
    Animation();
    // The field of view must be read before CaptureMenuPoses, which stores it in the menu pose.
    if (auto* cam = Camera()) {
        fieldOfView = cam->fieldOfView;
    }
    CaptureMenuPoses();
    FindEffects();
}

void CharacterCameraNew::FindEffects() {
    if (!cameraShakeController) {
        cameraShakeController = getComponent<CameraShakeControllerNew>();
    }
    if (!cameraWobbleController) {
        cameraWobbleController = getComponent<CameraWobbleControllerNew>();
    }
    if (!concavePostTreatment) {
        concavePostTreatment = gameObject().getComponentInChildren<ConcavePostTreatment>(true);
    }
}

void CharacterCameraNew::SetConcavePostTreatmentEnable(bool enabled) {
    if (auto* fisheye = concavePostTreatment.get()) {
        fisheye->setEnabled(enabled);
    }
}

void CharacterCameraNew::SetConcavePostTreatmentPercent(float percent) {
    if (auto* fisheye = concavePostTreatment.get()) {
        fisheye->SetDistortion(percent);
    }
}

void CharacterCameraNew::CaptureMenuPoses() {
    // The first capture wins. SetCameraToTopMenu calls this again, and without the guard it would
    // save a run pose as the menu pose.
    if (captured_) {
        return;
    }
    captured_ = true;
    topMenuCameraState = CameraStateNew::FromCamera(&transform(), fieldOfView);
    auto* parent = gameObject().parent();
    topMenuCameraParentState = CameraStateNew::FromTransform(parent ? &parent->transform() : nullptr);
}

void CharacterCameraNew::ApplyState() {
    // The tablet widening goes into fieldOfView only. CurrentCameraState keeps the unwidened
    // angle, so the 26 degrees do not add up from frame to frame.
    CurrentCameraState.ApplyToCamera(transform(), fieldOfView);
    ApplyFieldOfView();
}

// ---------------------------------------------------------------------------------------
// The per-frame step

void CharacterCameraNew::UpdatePosition(const glm::vec3& position, const glm::quat& rotation, float deltaTime,
                                        bool allowHeightBlending) {
    using M = CameraFollowModeNew;
    // The configuration's field of view is read when follow is called, so a blend step that runs
    // first already counts in the same frame.
    auto follow = [&] {
        NormalUpdatePosition(allowHeightBlending, position, rotation, CurrentCameraConfig.cameraFOV,
                             deltaTime);
    };
    switch (CurrentFollowMode) {
    case M::Normal:
    case M::Flying:
        follow();
        break;
    case M::FlyUp:
    case M::FlyDown:
    case M::SpeedUpNew:
    case M::SpeedDown:
    case M::WallUp:
    case M::WallDown:
        TransitionUpdatePosition(deltaTime);
        follow();
        break;
    case M::TunnelTransition:
        UpdateTunnelTransitionStep();
        follow();
        break;
    case M::StairDown:
    case M::TransitionDown:
        UpdateStairTransitionStepDown();
        follow();
        break;
    case M::StairUp:
    case M::TransitionUp:
        UpdateStairTransitionStepUp();
        follow();
        break;
    // The spring steps come in two halves: the configuration blend must precede follow, and the
    // height correction must come after it, because follow overwrites Position.
    case M::SpringUp:
        UpdateJumpTransitionStepUpBefore();
        follow();
        UpdateJumpTransitionStepUpAfter();
        break;
    case M::SpringDown:
        UpdateJumpTransitionStepDownBefore();
        follow();
        UpdateJumpTransitionStepDownAfter(position);
        break;
    // In TopMenu no step runs, and ApplyState writes the held state again.
    default:
        break;
    }
    ApplyState();
}

void CharacterCameraNew::NormalUpdatePosition(bool allowHeightBlending, const glm::vec3& position,
                                              const glm::quat& rotation, float fov, float deltaTime) {
    // For a runner facing +z this gives (0, 1, 0). Facing along x gives a zero vector, which the
    // next line leaves at zero, since normalizing it would yield NaN.
    glm::vec3 up = glm::cross(rotation * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0));
    up = glm::length(up) > 0 ? glm::normalize(up) : glm::vec3(0);

    float y = position.y;
    if (allowHeightBlending) {
        y = smoothKeep(previousCharacterPosY, y, valueSpeedY, YFactor);
    }
    // A negative MaxCameraHeight means no cap. The cap limits the followed point, not the camera:
    // with a cap of 5 and an unrotated y offset of 3 the camera stands at 8.
    if (MaxCameraHeight >= 0) {
        y = std::min(y, MaxCameraHeight);
    }
    // The clamp belongs to the lanes, so it is taken from the current city's origin.
    const float origin = CharacterNeighboursNew::Current().trackOriginX();
    float x = position.x - origin;
    const glm::vec2 clamp = CurrentCameraConfig.CameraClamp;
    // With origin 100 and a clamp of (-2, 2), a runner at 103 gives 3, which is cut to 2 and ends
    // as 102.
    x = x < 0 ? std::max(x, clamp.x) : std::min(x, clamp.y);
    x += origin;
    if (SmoothCameraHorizontalMovement) {
        x = smoothKeep(previousCharacterPosX, x, valueSpeedX, XFactor);
    }
    // Stored even when smoothing is off, so that switching it on starts from the point last
    // followed. The values are in world coordinates, as Reset seeds them.
    previousCharacterPosX = x;
    previousCharacterPosY = y;

    const glm::vec3 f(x, y, position.z);
    const glm::vec3 shake =
        cameraShakeController ? cameraShakeController->UpdateShakeController() : glm::vec3(0);
    // The shake moves the camera but not the point it looks at, so it also turns the view
    // slightly.
    const glm::vec3 cameraPosition = f + rotation * CurrentCameraConfig.PositionOffset + shake;
    const glm::quat wobble = engine::Transform::euler(
        cameraWobbleController ? cameraWobbleController->UpdateWobbleController() : glm::vec3(0));
    // The wobble turns only the look offset; the camera's position is unaffected.
    const glm::vec3 look = f + (rotation * wobble) * CurrentCameraConfig.LookAtOffset;
    CurrentCameraState.Position = cameraPosition;
    const glm::vec3 dir = look - cameraPosition;
    // A look rotation needs a direction and an up vector. If either is zero, the camera falls back
    // to no rotation.
    if (glm::length(dir) > 0 && glm::length(up) > 0) {
        CurrentCameraState.Rotation = glm::normalize(glm::quatLookAtLH(glm::normalize(dir), up));
    } else {
        CurrentCameraState.Rotation = glm::quat(1, 0, 0, 0);
    }
    // A narrower view gets a larger vertical angle: 36 gives 64 at aspect 0.5625 and 80 at 0.45.
    const float target = fov / Aspect();
    // At FOVBlendSpeed 2 a 0.02 s frame closes 4% of the gap. The clamp keeps a long frame from
    // overshooting the target.
    CurrentCameraState.FieldOfView +=
        (target - CurrentCameraState.FieldOfView) * std::clamp(FOVBlendSpeed * deltaTime, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------
// Transitions

void CharacterCameraNew::SetCameraTransition(CameraFollowModeNew mode, float transitionTime) {
    using M = CameraFollowModeNew;
    const auto& c = currentCameraFollowPlayerConfig;
    // A height cap does not outlive the start of a transition; it has to be set again afterwards.
    MaxCameraHeight = -1;
    TransitionTime = transitionTime;
    CurrentTransitionProgress = 0;
    CurrentFollowMode = mode;
    const CameraConfigNew previousEnd = EndCameraConfig;
    // Starting from the current, possibly half-blended configuration lets one transition interrupt
    // another without a jump.
    StartCameraConfig.ApplyNewConfig(CurrentCameraConfig);
    switch (mode) {
    case M::FlyUp:
        EndCameraConfig.ApplyNewConfig(c.FlyingConfig);
        break;
    case M::FlyDown:
    case M::StairDown:
    case M::StairUp:
    case M::SpeedDown:
        EndCameraConfig.ApplyNewConfig(c.NormalConfig);
        break;
    case M::SpringUp:
        EndCameraConfig.ApplyNewConfig(c.SpringConfig);
        break;
    case M::SpeedUpNew:
        EndCameraConfig.ApplyNewConfig(c.OverdriveConfig);
        break;
    case M::WallUp:
        EndCameraConfig.ApplyNewConfig(c.WallConfig);
        break;
    case M::SpringDown:
        // Start and end are swapped here, because the SpringDown step blends from EndCameraConfig
        // to StartCameraConfig.
        StartCameraConfig.ApplyNewConfig(c.NormalConfig);
        EndCameraConfig.ApplyNewConfig(CurrentCameraConfig);
        break;
    case M::WallDown:
        // Starts from the previous transition's target rather than from CurrentCameraConfig, even
        // if that transition was cut short.
        StartCameraConfig.ApplyNewConfig(previousEnd);
        EndCameraConfig.ApplyNewConfig(c.NormalConfig);
        break;
    default:
        break;
    }
}

void CharacterCameraNew::TransitionUpdatePosition(float deltaTime) {
    using M = CameraFollowModeNew;
    // A transition of no length is already over.
    CurrentTransitionProgress += TransitionTime > 0 ? deltaTime / TransitionTime : 1.0f;
    // With TransitionTime 0.5 a 0.1 s frame adds 0.2 of progress.
    CurrentCameraConfig.Lerp(StartCameraConfig, EndCameraConfig, CurrentTransitionProgress);
    if (CurrentTransitionProgress < 1) {
        return;
    }
    CurrentTransitionProgress = 0;
    // The upward transitions end in Flying and the downward ones in Normal. UpdatePosition follows
    // alike in both modes, so the configuration reached simply stays in use.
    switch (CurrentFollowMode) {
    case M::FlyUp:
    case M::SpeedUpNew:
    case M::WallUp:
        CurrentFollowMode = M::Flying;
        break;
    case M::FlyDown:
    case M::SpeedDown:
    case M::WallDown:
        CurrentFollowMode = M::Normal;
        break;
    default:
        break;
    }
}

// Sets no progress itself: the blend is driven by SetCurrentTunnelProgress, not by time.
void CharacterCameraNew::SetCameraToTunnleTransition() {
    MaxCameraHeight = -1;
    CurrentFollowMode = CameraFollowModeNew::TunnelTransition;
    StartCameraConfig.ApplyNewConfig(CurrentCameraConfig);
    EndCameraConfig.ApplyNewConfig(currentCameraFollowPlayerConfig.TunnelCenterConfig);
}

void CharacterCameraNew::UpdateTunnelTransitionStep() {
    CurrentCameraConfig.Lerp(StartCameraConfig, EndCameraConfig,
                             TunnelCameraBlending.evaluate(currentTunnelProgress));
    if (currentTunnelProgress >= 1) {
        currentTunnelProgress = 0;
        // The tunnel is a detour: at full progress the configuration from before it returns, and
        // the follow step of the same call already uses it.
        CurrentCameraConfig.ApplyNewConfig(StartCameraConfig);
        CurrentFollowMode = CameraFollowModeNew::Normal;
    }
}

void CharacterCameraNew::UpdateStairTransitionStepDown() {
    float& p = InternalUndertrackEnterCameraProgress;
    const auto& s = UndertrackStairCameraSettings;
    const CameraConfigNew& d = s.UndertrackDownCenterCameraConfig;
    // The first 60% of the stairs is rescaled to a full 0 to 1 blend toward the centre
    // configuration, so progress 0.3 gives t = 0.5.
    if (p <= 0.6f) {
        const float t = std::min(p / 0.6f, 1.0f);
        CurrentCameraConfig.Lerp(StartCameraConfig, d, UndertrackEnterStairCameraBlending.evaluate(t));
        // The y offsets follow their own curves, so they are set after the general Lerp and
        // replace its heights.
        CurrentCameraConfig.LookAtOffset.y =
            StartCameraConfig.LookAtOffset.y +
            (d.LookAtOffset.y - StartCameraConfig.LookAtOffset.y) * s.DescendLookAtYoffsetAC.evaluate(t);
        CurrentCameraConfig.PositionOffset.y =
            StartCameraConfig.PositionOffset.y + (d.PositionOffset.y - StartCameraConfig.PositionOffset.y) *
                                                     s.DescendPositionYoffsetAC.evaluate(t);
    } else {
        // Progress is not rescaled here: the curve is read from 0.6 to 1, so its value just above
        // 0.6 decides how smoothly the two parts join.
        CurrentCameraConfig.Lerp(d, EndCameraConfig, UndertrackPostStairCameraBlending.evaluate(p));
    }
    // Progress is cleared for the next stairs, and the end configuration is set exactly, whatever
    // value the curve ends on.
    if (p >= 1) {
        p = 0;
        CurrentCameraConfig.ApplyNewConfig(EndCameraConfig);
        CurrentFollowMode = CameraFollowModeNew::Normal;
    }
}

void CharacterCameraNew::UpdateStairTransitionStepUp() {
    float& p = InternalUndertrackExitCameraProgress;
    const auto& s = UndertrackStairCameraSettings;
    const CameraConfigNew& u = s.UndertrackUpCenterCameraConfig;
    // Mirrors the way down with the ascent's own curves, but progress of exactly 0.6 already
    // belongs to the second part.
    if (p < 0.6f) {
        const float t = std::min(p / 0.6f, 1.0f);
        CurrentCameraConfig.Lerp(StartCameraConfig, u, UndertrackExitStairCameraBlending.evaluate(t));
        CurrentCameraConfig.LookAtOffset.y =
            StartCameraConfig.LookAtOffset.y +
            (u.LookAtOffset.y - StartCameraConfig.LookAtOffset.y) * s.AscendLookAtYoffsetAC.evaluate(t);
        CurrentCameraConfig.PositionOffset.y =
            StartCameraConfig.PositionOffset.y +
            (u.PositionOffset.y - StartCameraConfig.PositionOffset.y) * s.AscendPositionYoffsetAC.evaluate(t);
    } else {
        CurrentCameraConfig.Lerp(u, EndCameraConfig,
                                 UndertrackPostStairCameraBlending.evaluate(std::min(p, 1.0f)));
    }
    if (p >= 1) {
        p = 0;
        CurrentCameraConfig.ApplyNewConfig(EndCameraConfig);
        CurrentFollowMode = CameraFollowModeNew::Normal;
    }
}

void CharacterCameraNew::UpdateJumpTransitionStepUpBefore() {
    CurrentCameraConfig.Lerp(StartCameraConfig, EndCameraConfig,
                             UndertrackSpringUpCameraBlending.evaluate(currentSpringProgress));
}

void CharacterCameraNew::UpdateJumpTransitionStepUpAfter() {
    const float a = std::clamp(UndertrackCameraSpringBlending.evaluate(currentSpringProgress), 0.0f, 1.0f);
    float& y = CurrentCameraState.Position.y;
    // Blends from the stored start height to the followed height: from 2 toward 10 with a = 0.25
    // gives 4.
    y = StartPostionY + (y - StartPostionY) * a;
    if (currentSpringProgress >= 1) {
        currentSpringProgress = 0;
        StartPostionY = y;
        // Goes on without SetCameraTransition, so the start and end of SpringUp remain and the way
        // down blends back to the configuration from before the jump.
        CurrentFollowMode = CameraFollowModeNew::SpringDown;
    }
}

void CharacterCameraNew::UpdateJumpTransitionStepDownBefore() {
    // The arguments are reversed: a curve value of 0 means EndCameraConfig and 1 means
    // StartCameraConfig.
    CurrentCameraConfig.Lerp(
        EndCameraConfig, StartCameraConfig,
        UndertrackSpringDownCameraBlending.evaluate(std::min(currentSpringProgress, 1.0f)));
}

void CharacterCameraNew::UpdateJumpTransitionStepDownAfter(const glm::vec3& position) {
    const float offset = CurrentCameraConfig.PositionOffset.y;
    // The transform still holds the last applied height, since ApplyState runs later. If that was
    // at least offset above the runner, the camera is pinned to offset and bypasses the smoothing:
    // runner 2, offset 3 and camera 6 give 5.
    if (transform().position().y - position.y >= offset) {
        CurrentCameraState.Position.y = position.y + offset;
    }
    if (currentSpringProgress >= 1) {
        currentSpringProgress = 0;
        CurrentFollowMode = CameraFollowModeNew::Normal;
    }
}

// ---------------------------------------------------------------------------------------
// Resets and the menu

void CharacterCameraNew::SetCameraToNormal() {
    // Changes only the configuration; the follow mode and the progress values stay as they are.
    CurrentCameraConfig.ApplyNewConfig(currentCameraFollowPlayerConfig.NormalConfig);
}

void CharacterCameraNew::Reset(const glm::vec3& position, const glm::quat& rotation, bool resetPos) {
    MaxCameraHeight = -1;
    // Seeds the smoothing with the runner's position, so the camera does not glide in from where
    // the last run ended.
    previousCharacterPosX = position.x;
    previousCharacterPosY = position.y;
    CurrentTransitionProgress = InternalUndertrackEnterCameraProgress = InternalUndertrackExitCameraProgress =
        0;
    TransitionTime = currentSpringProgress = currentTunnelProgress = 0;
    SmoothCameraHorizontalMovement = true;
    SetCameraToNormal();
    if (resetPos) {
        transform().setPosition(position + CurrentCameraConfig.PositionOffset);
        fieldOfView = CurrentCameraConfig.cameraFOV / Aspect();
        ApplyFieldOfView();
    }
    // Must follow the block above, because it reads back the transform and field of view set
    // there.
    CurrentCameraState = CameraStateNew::FromCamera(&transform(), fieldOfView);
    CurrentFollowMode = CameraFollowModeNew::Normal;
    // A deltaTime of 1 with the default FOVBlendSpeed completes the field of view blend at once.
    // This call also places the camera behind the runner when resetPos is false.
    UpdatePosition(position, rotation, 1, true);
}

void CharacterCameraNew::StartRun(const glm::vec3& position, const glm::quat& rotation) {
    CurrentFollowMode = CameraFollowModeNew::Normal;
    Reset(position, rotation, false);
}

void CharacterCameraNew::ReviveNew() {
    // Lifts the height cap and leaves the follow mode and configuration alone.
    MaxCameraHeight = -1;
}

void CharacterCameraNew::SetCameraToTopMenu() {
    // Captures the poses, if awake has not done so yet, before anything below changes them.
    CaptureMenuPoses();
    if (auto* anim = Animation()) {
        // Stopped first, so that a running clip does not move the parent away from the pose set
        // below.
        anim->stop();
    }
    MaxCameraHeight = -1;
    CurrentFollowMode = CameraFollowModeNew::TopMenu;
    if (auto* parent = gameObject().parent()) {
        topMenuCameraParentState.ApplyToObject(parent->transform());
    }
    topMenuCameraState.ApplyToCamera(transform(), fieldOfView);
    ApplyFieldOfView();
    // Syncs the state with the menu pose, because UpdatePosition applies CurrentCameraState in
    // TopMenu too.
    CurrentCameraState = CameraStateNew::FromCamera(&transform(), fieldOfView);
}
