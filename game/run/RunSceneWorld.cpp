#include "game/run/RunSceneWorld.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/LoadSceneNew.h"
#include "game/run/BossNew.h"
#include "game/run/CameraShakeControllerNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

RunSceneWorld::RunSceneWorld() {
    auto& engine = engine::Engine::current();
    guard_ = engine.findObjectOfType<BossNew>(true);
    camera_ = engine.findObjectOfType<CharacterCameraNew>(true);
}

TrackControllerNew* RunSceneWorld::track() const {
    TrackControllerNew* t = TrackControllerNew::Existing();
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

void RunSceneWorld::GuardInitialize() {
    if (guard_) {
        guard_->Initialize();
    }
}

void RunSceneWorld::GuardMuteProximityLoop() {
    if (guard_) {
        guard_->MuteProximityLoop();
    }
}

void RunSceneWorld::GuardShowIntro() {
    if (guard_) {
        guard_->ShowEnemies(true);
        guard_->PlayIntro();
    }
}

void RunSceneWorld::GuardSetEnabled(bool enabled) {
    if (guard_) {
        guard_->setEnabled(enabled);
    }
}

void RunSceneWorld::GuardHide() {
    if (guard_) {
        guard_->ShowEnemies(false);
    }
}

void RunSceneWorld::GuardResetCatchUp() {
    if (guard_) {
        guard_->ResetCatchUp();
    }
}

void RunSceneWorld::GuardRestart(bool closeToCharacter) {
    if (guard_) {
        guard_->Restart(closeToCharacter);
    }
}

bool RunSceneWorld::GuardIsShowing() const {
    return guard_ && guard_->isShowing;
}

void RunSceneWorld::GuardCatchPlayer() {
    CharacterRenderingNew* rendering = CharacterRenderingNew::Instance();
    if (guard_ && rendering && rendering->characterAnimation) {
        guard_->CatchPlayer(*rendering->characterAnimation);
    }
}

void RunSceneWorld::GuardFallIntoWater() {
    if (guard_) {
        guard_->FallIntoWater();
    }
}

void RunSceneWorld::GuardStageReset() {
    if (guard_) {
        guard_->ShowEnemies(false);
        guard_->ResetModelRootPosition();
        guard_->stopAllRoutines();
        guard_->setEnabled(false);
    }
}

void RunSceneWorld::GuardResetModelRoot() {
    if (guard_) {
        guard_->ResetModelRootPosition();
    }
}

float RunSceneWorld::PlayCameraClip(const std::string& name, float speed) {
    engine::Animation* rig = camera_ ? camera_->Animation() : nullptr;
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
    engine::Animation* rig = camera_ ? camera_->Animation() : nullptr;
    if (auto* clip = rig && !playingClip_.empty() ? rig->state(playingClip_) : nullptr) {
        clip->speed = speed;
    }
}

float RunSceneWorld::CameraFieldOfView() const {
    return camera_ ? camera_->fieldOfView : RunWorldSeam::CameraFieldOfView();
}

void RunSceneWorld::CameraFieldOfView(float fov) {
    if (!camera_) {
        RunWorldSeam::CameraFieldOfView(fov);
        return;
    }
    camera_->fieldOfView = fov;
    camera_->ApplyFieldOfView();
}

float RunSceneWorld::NormalFollowFieldOfView() const {
    const float fov = camera_ ? camera_->currentCameraFollowPlayerConfig.NormalConfig.cameraFOV : 0.0f;
    return fov > 0 ? fov : RunWorldSeam::NormalFollowFieldOfView();
}

float RunSceneWorld::CameraAspect() const {
    return camera_ ? camera_->Aspect() : RunWorldSeam::CameraAspect();
}

glm::vec3 RunSceneWorld::ScreenToWorldPoint(const glm::vec3& screen) const {
    const engine::Camera* camera = camera_ ? camera_->Camera() : nullptr;
    return camera ? camera->screenToWorldPoint(screen) : RunWorldSeam::ScreenToWorldPoint(screen);
}

void RunSceneWorld::SetFollowCameraEnabled(bool enabled) {
    if (camera_) {
        camera_->setEnabled(enabled);
    }
}

void RunSceneWorld::StartRun(const glm::vec3& position) {
    if (camera_) {
        camera_->StartRun(position, glm::quat(1, 0, 0, 0));
    }
}

void RunSceneWorld::SetCameraToTopMenu() {
    if (camera_) {
        camera_->SetCameraToTopMenu();
    }
}

void RunSceneWorld::UpdatePosition(const glm::vec3& target, float dt, bool heightBlending) {
    if (camera_) {
        camera_->UpdatePosition(target, glm::quat(1, 0, 0, 0), dt, heightBlending);
    }
}

void RunSceneWorld::SetSpringProgress(float progress) {
    if (camera_) {
        camera_->SetCurrentSpringProgress(progress);
    }
}

void RunSceneWorld::SetTunnelProgress(float progress) {
    if (camera_) {
        camera_->SetCurrentTunnelProgress(progress);
        camera_->SetUndertrackExitCameraProgress(progress);
        camera_->SetUndertrackEnterCameraProgress(progress);
    }
}

void RunSceneWorld::SetMaxCameraHeight(float height) {
    if (camera_) {
        camera_->SetMaxCameraHeight(height);
    }
}

void RunSceneWorld::SetCameraTransitionSpringDown(float duration) {
    if (camera_) {
        camera_->SetCameraTransition(CameraFollowModeNew::SpringDown, duration);
    }
}

void RunSceneWorld::SetCameraToTunnleTransition() {
    if (camera_) {
        camera_->SetCameraToTunnleTransition();
    }
}

void RunSceneWorld::SetCameraTransitionStair(bool down, float duration) {
    if (camera_) {
        camera_->SetCameraTransition(down ? CameraFollowModeNew::StairDown : CameraFollowModeNew::StairUp,
                                     duration);
    }
}

void RunSceneWorld::Shake() {
    if (auto* shake = camera_ ? camera_->ShakeController() : nullptr) {
        shake->Shake();
    }
}

void RunSceneWorld::ReviveReset() {
    if (camera_) {
        camera_->ReviveNew();
    }
}

bool RunSceneWorld::IsLoadingFinished() const {
    return LoadSceneBase::finished || !engine::Engine::current().findScene("LoadingScene");
}

void RunSceneWorld::SetGetBtnPressed(bool pressed) {
    UIScreenControllerNew::isGetBtnPressed = pressed;
}
