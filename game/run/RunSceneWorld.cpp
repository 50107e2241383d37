#include "game/run/RunSceneWorld.h"

#include "engine/core/Engine.h"
#include "game/core/LoadSceneNew.h"
#include "game/run/BossNew.h"
#include "game/run/CameraShakeControllerNew.h"
#include "game/run/CharacterCameraNew.h"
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

void RunSceneWorld::ShowMainMenu() {
    if (auto* controller = UIScreenControllerNew::Instance()) {
        controller->ShowMainMenu();
    }
}

void RunSceneWorld::PushScreen(const std::string& name) {
    if (auto* controller = UIScreenControllerNew::Instance()) {
        controller->PushScreen(name);
    }
}
