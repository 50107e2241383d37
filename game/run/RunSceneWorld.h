#pragma once

#include "engine/core/Ref.h"
#include "game/run/RunWorldSeam.h"

class BossNew;
class CharacterCameraNew;
class TrackControllerNew;

// The run's world with the scene's track, guard and follow camera behind their entry
// points, and the screens through the scene's screen controller.
class RunSceneWorld : public RunWorldSeam {
public:
    // Finds the guard and the camera in the loaded scenes (either may be missing).
    RunSceneWorld() = default;

    void Restart() override;
    void LayTrackPieces(float characterZ) override;
    void ChangeBackgroundMusic(float characterZ) override;
    void DeactivateTrackPieces() override;
    bool IsRunningOnTutorialTrack() const override;
    void LayEasyPiece() override;
    void LayEmptyPieces(float characterZ, float distance) override;

    void GuardInitialize() override;
    void GuardMuteProximityLoop() override;
    void GuardShowIntro() override;
    void GuardSetEnabled(bool enabled) override;
    void GuardHide() override;
    void GuardResetCatchUp() override;
    void GuardRestart(bool closeToCharacter) override;
    bool GuardIsShowing() const override;
    void GuardCatchPlayer() override;
    void GuardFallIntoWater() override;
    void GuardStageReset() override;
    void GuardResetModelRoot() override;

    float PlayCameraClip(const std::string& name, float speed) override;
    void SetCameraClipSpeed(float speed) override;
    float CameraFieldOfView() const override;
    void CameraFieldOfView(float fov) override;
    float NormalFollowFieldOfView() const override;
    float CameraAspect() const override;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const override;
    void SetFollowCameraEnabled(bool enabled) override;
    void StartRun(const glm::vec3& position) override;
    void SetCameraToTopMenu() override;
    void UpdatePosition(const glm::vec3& target, float dt, bool heightBlending) override;
    void SetSpringProgress(float progress) override;
    void SetTunnelProgress(float progress) override;
    void SetMaxCameraHeight(float height) override;
    void SetCameraTransitionSpringDown(float duration) override;
    void SetCameraToTunnleTransition() override;
    void SetCameraTransitionStair(bool down, float duration) override;
    void Shake() override;
    void ReviveReset() override;

    void StopSuperShoes() override;
    void HardResetHelmet() override;
    void ReleaseInAirCoins() override;

    // Loading is over once the start-up says so; runs without a loading scene never wait.
    bool IsLoadingFinished() const override;
    void SetGetBtnPressed(bool pressed) override;
    // The scene's screen controller opens the screens; without one there are none.
    void ShowMainMenu() override;
    void PushScreen(const std::string& name) override;

private:
    // The track controller when the loaded cities registered one with a track to lay;
    // test scenes without cities run on their own fixed ground.
    TrackControllerNew* track() const;
    BossNew* guard() const;
    CharacterCameraNew* camera() const;
    std::string playingClip_;
};
