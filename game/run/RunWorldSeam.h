#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

class GameNew;

// What the run controller and the running state ask of the track, the guard, the
// follow camera and the screens. Each entry point carries the name
// the run calls it by; until those parts are wired in, the defaults below keep a run
// playable headless: no track work, no guard, a fixed camera and no screens. The integrator derives from it
// to point each entry at the real part.
class RunWorldSeam {
public:
    virtual ~RunWorldSeam() = default;

    // Track controller.
    virtual void Restart() {}
    virtual void LayTrackPieces(float /*characterZ*/) {}
    virtual void ChangeBackgroundMusic(float /*characterZ*/) {}
    virtual void DeactivateTrackPieces() {}
    virtual bool IsRunningOnTutorialTrack() const { return false; }
    // The revive offer's easy piece, and the stretch cleared ahead of a revived runner.
    virtual void LayEasyPiece() {}
    virtual void LayEmptyPieces(float /*characterZ*/, float /*distance*/) {}

    // Guard.
    virtual void GuardInitialize() {}
    virtual void GuardMuteProximityLoop() {}
    virtual void GuardShowIntro() {}
    virtual void GuardSetEnabled(bool /*enabled*/) {}
    virtual void GuardHide() {}
    virtual void GuardResetCatchUp() {}
    virtual void GuardRestart(bool /*closeToCharacter*/) {}
    virtual bool GuardIsShowing() const { return false; }
    virtual void GuardCatchPlayer() {}
    virtual void GuardFallIntoWater() {}
    virtual void GuardStageReset() {}
    virtual void GuardResetModelRoot() {}

    // Follow camera and its clips. A clip answers its length in seconds at speed 1.
    virtual float PlayCameraClip(const std::string& name, float speed);
    virtual void SetCameraClipSpeed(float /*speed*/) {}
    virtual float CameraFieldOfView() const { return fieldOfView_; }
    virtual void CameraFieldOfView(float fov) { fieldOfView_ = fov; }
    virtual float NormalFollowFieldOfView() const { return 60.0f; }
    virtual float CameraAspect() const { return 16.0f / 9.0f; }
    virtual void SetFollowCameraEnabled(bool /*enabled*/) {}
    virtual void StartRun(const glm::vec3& /*position*/) {}
    virtual void SetCameraToTopMenu() {}
    virtual void UpdatePosition(const glm::vec3& /*target*/, float /*dt*/, bool /*heightBlending*/) {}
    virtual void SetSpringProgress(float /*progress*/) {}
    // Progress through a tunnel or stair, for the camera's tunnel and underground blends.
    virtual void SetTunnelProgress(float /*progress*/) {}
    virtual void SetMaxCameraHeight(float /*height*/) {}
    virtual void SetCameraTransitionSpringDown(float /*duration*/) {}
    virtual void SetCameraToTunnleTransition() {}
    virtual void SetCameraTransitionStair(bool /*down*/, float /*duration*/) {}
    virtual void Shake() {}
    virtual void ReviveReset() {}
    // Screen pixels (z = depth in front of the camera) to world units.
    virtual glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    // Screens and the menu stage.
    virtual bool IsLoadingFinished() const { return true; }
    virtual bool ScreenControllerExists() const { return true; }
    virtual void ShowMainMenu() {}
    virtual void PushScreen(const std::string& /*name*/) {}
    virtual void SetGetBtnPressed(bool /*pressed*/) {}
    virtual void StartPlayIdleRummagesAnimation() {}
    virtual void OnNewGameStart() {}
    // The menu stage's runner calls back when it reaches the end of its path, in a later
    // frame. The stage (subsystem 5) is not in the game yet: its runner stands in by
    // reaching the end once the intro's camera pan is over and the run has begun.
    virtual void AddPlayerOnStopEvent(std::function<void()> callback) { playerOnStop_ = std::move(callback); }
    virtual void RemovePlayerOnStopEvent() { playerOnStop_ = nullptr; }
    // One frame of the stage runner, while the run is in its running state.
    virtual void StepMenuStage() {
        if (auto callback = playerOnStop_) {
            callback();
        }
    }
    virtual bool PrimaryPressedThisFrame() const;

    // Power-ups the run stops when it returns to the menu.
    virtual void StopSuperShoes() {}
    virtual void HardResetHelmet() {}
    virtual void ReleaseInAirCoins() {}

private:
    float fieldOfView_ = 60.0f;
    std::function<void()> playerOnStop_;
};
