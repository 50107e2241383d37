#pragma once

#include "game/run/CharacterStateNew.h"

#include <glm/glm.hpp>

class CharacterCameraNew;
class CharacterNew;
class GameNew;
class TrackControllerNew;
enum class CameraFollowModeNew;

// What the movement states of the power-ups share: the run controller, the runner, the
// track and the camera found in the scene, and the steps every one of them takes each
// frame (move the runner along the track, follow with the camera, count the meters and
// lay track).
class PowerupStateNew : public CharacterStateNew {
public:
    float characterChangeTrackLength = 60;

    void start() override;

protected:
    GameNew* game() const;
    CharacterNew* character() const;
    TrackControllerNew* track() const;
    CharacterCameraNew* camera() const;

    // Registers this state with the run controller's slot for it.
    virtual void Register(GameNew& game) = 0;

    // The runner at z, `height` above the track under its lane position.
    void PlaceCharacter(float z, float height);
    // The camera follows, the meters are counted and the track is laid ahead.
    void FollowAndLay(bool layTrack = true);
    // A sideways swipe during the state: one lane over `characterChangeTrackLength` of run.
    void ChangeLane(int movement);
    // Left and right change lane; the other directions do nothing.
    void SteerSideways(SwipeDirNew swipeDir);
    void CameraTransition(CameraFollowModeNew mode, float seconds);
    void SetCollisions(bool on);
    // Stops a stumble and leaves the ground as every airborne state does.
    void LeaveGround();
    void PauseAttachmentsInFlight();
    void ResumeAttachments();
    void ReturnToRunning();
};
