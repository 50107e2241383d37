/*
 * Forwards the run's requests to the live track, guard, camera, screens and power-ups. Track,
 * guard and camera are looked up again for a call instead of being held, so scenes can load or go
 * away between calls without leaving a stale pointer here. When the target is missing, a plain
 * command is dropped and a yes/no question about track or guard answers false. Camera values and
 * clips fall back to the RunWorldSeam defaults, so the run still gets usable numbers. The one
 * thing remembered between calls is the name of the last camera clip started, which ties
 * SetCameraClipSpeed to PlayCameraClip.
 */
#include "game/run/RunSceneWorld.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/LoadSceneNew.h"
#include "game/run/BossNew.h"
#include "game/run/CameraShakeControllerNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/CharacterNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/InAirCoinsManagerNew.h"
#include "game/track/SuperShoesNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

// Looked up when asked: the run controller is made before the guard and the camera rig
// of its scene.
BossNew* RunSceneWorld::guard() const {
    return BossNew::Instance();
}

CharacterCameraNew* RunSceneWorld::camera() const {
    return CharacterCameraNew::Instance();
}

TrackControllerNew* RunSceneWorld::track() const {
    TrackControllerNew* t = TrackControllerNew::Existing();
    // A controller with an empty trackDict counts as no track, so the track calls below turn into
    // no-ops instead of reaching a controller with nothing to lay.
    return t && !t->trackDict.empty() ? t : nullptr;
}

void RunSceneWorld::Restart() {
    if (auto* t = track()) {
        t->Restart();
    }
}

void RunSceneWorld::LayTrackPieces(float characterZ) {
    if (auto* t = track()) {
        t->LayTrackPieces(characterZ);
    }
}

void RunSceneWorld::ChangeBackgroundMusic(float characterZ) {
    if (auto* t = track()) {
        t->ChangeBackgroundMusic(characterZ);
    }
}

void RunSceneWorld::DeactivateTrackPieces() {
    if (auto* t = track()) {
        t->DeactivateTrackPieces();
    }
}

bool RunSceneWorld::IsRunningOnTutorialTrack() const {
    auto* t = track();
    return t && t->IsRunningOnTutorialTrack;
}

void RunSceneWorld::LayEasyPiece() {
    if (auto* t = track()) {
        t->LayEasyPiece(false);
    }
}

void RunSceneWorld::LayEmptyPieces(float characterZ, float distance) {
    if (auto* t = track()) {
        t->LayEmptyPieces(characterZ, distance);
    }
}

void RunSceneWorld::GuardInitialize() {
    if (guard()) {
        guard()->Initialize();
    }
}

void RunSceneWorld::GuardMuteProximityLoop() {
    if (guard()) {
        guard()->MuteProximityLoop();
    }
}

void RunSceneWorld::GuardShowIntro() {
    if (guard()) {
        guard()->ShowEnemies(true);
        guard()->PlayIntro();
    }
}

void RunSceneWorld::GuardSetEnabled(bool enabled) {
    if (guard()) {
        guard()->setEnabled(enabled);
    }
}

void RunSceneWorld::GuardHide() {
    if (guard()) {
        guard()->ShowEnemies(false);
    }
}

void RunSceneWorld::GuardResetCatchUp() {
    if (guard()) {
        guard()->ResetCatchUp();
    }
}

void RunSceneWorld::GuardRestart(bool closeToCharacter) {
    if (guard()) {
        guard()->Restart(closeToCharacter);
    }
}

bool RunSceneWorld::GuardIsShowing() const {
    return guard() && guard()->isShowing;
}

void RunSceneWorld::GuardCatchPlayer() {
    CharacterRenderingNew* rendering = CharacterRenderingNew::Instance();
    // CatchPlayer takes the runner's animation by reference, so the catch is skipped unless guard,
    // rendering and animation are all there.
    if (guard() && rendering && rendering->characterAnimation) {
        guard()->CatchPlayer(*rendering->characterAnimation);
    }
}

void RunSceneWorld::GuardFallIntoWater() {
    if (guard()) {
        guard()->FallIntoWater();
    }
}

// Goes further than GuardHide: it also puts the model root back, stops the guard's running
// routines and leaves the component disabled.
void RunSceneWorld::GuardStageReset() {
    if (guard()) {
        guard()->ShowEnemies(false);
        guard()->ResetModelRootPosition();
        guard()->stopAllRoutines();
        guard()->setEnabled(false);
    }
}

void RunSceneWorld::GuardResetModelRoot() {
    if (guard()) {
        guard()->ResetModelRootPosition();
    }
}

// The caller uses the returned length for timing, and speed is not divided out of it. Without a
// camera, an animation or a clip of that name, the default answers 1 second for "startPan" and 0
// for other names, so the intro keeps its pace. In that case playingClip_ keeps the name of the
// clip that did play earlier.
float RunSceneWorld::PlayCameraClip(const std::string& name, float speed) {
    engine::Animation* rig = camera() ? camera()->Animation() : nullptr;
    engine::AnimationState* clip = rig ? rig->state(name) : nullptr;
    if (!clip) {
        return RunWorldSeam::PlayCameraClip(name, speed);
    }
    clip->speed = speed;
    rig->play(name);
    playingClip_ = name;
    return clip->length();
}

void RunSceneWorld::SetCameraClipSpeed(float speed) {
    engine::Animation* rig = camera() ? camera()->Animation() : nullptr;
    // The clip is found again by name, so no state pointer outlives a replaced camera rig. Before
    // the first successful PlayCameraClip the name is empty and nothing happens.
    if (auto* clip = rig && !playingClip_.empty() ? rig->state(playingClip_) : nullptr) {
        clip->speed = speed;
    }
}

float RunSceneWorld::CameraFieldOfView() const {
    return camera() ? camera()->fieldOfView : RunWorldSeam::CameraFieldOfView();
}

void RunSceneWorld::CameraFieldOfView(float fov) {
    // Without a camera the value is stored in the base class, where the getter above reads it
    // back. It is not copied over when a camera appears later.
    if (!camera()) {
        RunWorldSeam::CameraFieldOfView(fov);
        return;
    }
    camera()->fieldOfView = fov;
    camera()->ApplyFieldOfView();
}

float RunSceneWorld::NormalFollowFieldOfView() const {
    // Zero stands both for no camera and for a config without a usable angle; either way the
    // default of 60 degrees is returned.
    const float fov = camera() ? camera()->currentCameraFollowPlayerConfig.NormalConfig.cameraFOV : 0.0f;
    return fov > 0 ? fov : RunWorldSeam::NormalFollowFieldOfView();
}

float RunSceneWorld::CameraAspect() const {
    return camera() ? camera()->Aspect() : RunWorldSeam::CameraAspect();
}

glm::vec3 RunSceneWorld::ScreenToWorldPoint(const glm::vec3& screen) const {
    // The rig can exist while its engine camera does not, so both are checked. The fallback is a
    // fixed 60 degree view down +z, which takes no account of any camera position.
    const engine::Camera* view = camera() ? camera()->Camera() : nullptr;
    return view ? view->screenToWorldPoint(screen) : RunWorldSeam::ScreenToWorldPoint(screen);
}

void RunSceneWorld::SetFollowCameraEnabled(bool enabled) {
    if (camera()) {
        camera()->setEnabled(enabled);
    }
}

void RunSceneWorld::StartRun(const glm::vec3& position) {
    if (camera()) {
        // glm::quat takes w first, so (1, 0, 0, 0) is the identity: the camera is given an
        // unrotated target here and in UpdatePosition.
        camera()->StartRun(position, glm::quat(1, 0, 0, 0));
    }
}

void RunSceneWorld::SetCameraToTopMenu() {
    if (camera()) {
        camera()->SetCameraToTopMenu();
    }
}

void RunSceneWorld::UpdatePosition(const glm::vec3& target, float dt, bool heightBlending) {
    if (camera()) {
        camera()->UpdatePosition(target, glm::quat(1, 0, 0, 0), dt, heightBlending);
    }
}

void RunSceneWorld::SetSpringProgress(float progress) {
    if (camera()) {
        camera()->SetCurrentSpringProgress(progress);
    }
}

void RunSceneWorld::SetTunnelProgress(float progress) {
    if (camera()) {
        // The same progress goes to all three blends; nothing here picks the one that applies.
        camera()->SetCurrentTunnelProgress(progress);
        camera()->SetUndertrackExitCameraProgress(progress);
        camera()->SetUndertrackEnterCameraProgress(progress);
    }
}

void RunSceneWorld::SetMaxCameraHeight(float height) {
    if (camera()) {
        camera()->SetMaxCameraHeight(height);
    }
}

void RunSceneWorld::SetCameraTransitionSpringDown(float duration) {
    if (camera()) {
        camera()->SetCameraTransition(CameraFollowModeNew::SpringDown, duration);
    }
}

void RunSceneWorld::SetCameraToTunnleTransition() {
    if (camera()) {
        camera()->SetCameraToTunnleTransition();
    }
}

void RunSceneWorld::SetCameraTransitionStair(bool down, float duration) {
    if (camera()) {
        camera()->SetCameraTransition(down ? CameraFollowModeNew::StairDown : CameraFollowModeNew::StairUp,
                                      duration);
    }
}

void RunSceneWorld::Shake() {
    if (auto* shake = camera() ? camera()->ShakeController() : nullptr) {
        shake->Shake();
    }
}

void RunSceneWorld::ReviveReset() {
    if (camera()) {
        camera()->ReviveNew();
    }
}

void RunSceneWorld::PushScreen(const std::string& name) {
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->PushScreen(name);
    }
}

void RunSceneWorld::ShowMainMenu() {
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ShowMainMenu();
    }
}

bool RunSceneWorld::IsLoadingFinished() const {
    // The flag is tested first, so once loading has finished the scene lookup is no longer made on
    // each call.
    return LoadSceneBase::finished || !engine::Engine::current().findScene("LoadingScene");
}

void RunSceneWorld::SetGetBtnPressed(bool pressed) {
    // The flag is static, so it is set even when no screen controller exists.
    UIScreenControllerNew::isGetBtnPressed = pressed;
}

// The power-ups the menu stage ends.

void RunSceneWorld::StopSuperShoes() {
    // The higher jump is a flag on the runner, so it is cleared separately; the shoes are stopped
    // even when there is no runner.
    SuperShoesNew::Instance().StopUse();
    if (CharacterNew* runner = CharacterNew::Instance()) {
        runner->SetIsJumpingHigher(false);
    }
}

void RunSceneWorld::HardResetHelmet() {
    HelmetNew::Instance().HardReset();
}

void RunSceneWorld::ReleaseInAirCoins() {
    // Tied to the track, so a scene without one never asks for the coin manager from here.
    if (track()) {
        InAirCoinsManagerNew::Instance().ReleaseCoins();
    }
}
