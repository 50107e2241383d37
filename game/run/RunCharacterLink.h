#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/run/RunCharacterSeam.h"

class CharacterNew;
namespace engine {
class Animation;
}
class GameNew;

// Binds the run controller to the scene's character controller: the run's calls go to
// CharacterNew, its events come back, and the character's questions about the run
// (speed, modes, surface, missions) are answered by the run controller and the
// running state.
class RunCharacterLink : public RunCharacterSeam {
public:
    RunCharacterLink(CharacterNew& character, GameNew& game);
    ~RunCharacterLink() override;
    RunCharacterLink(const RunCharacterLink&) = delete;
    RunCharacterLink& operator=(const RunCharacterLink&) = delete;

    CharacterNew* Character() const { return character_.get(); }

    void Initialize() override;
    void Restart() override;
    void ChangeTrack(int movement, float duration) override;
    void Jump() override;
    void Roll() override;
    void ApplyGravity() override;
    void MoveWithGravity() override;
    void JumpFromRevive(float height) override;
    void MoveForward() override;
    void CheckInAirJump() override;
    glm::vec3 Position() const override;
    int TrackIndex() const override;
    bool IsStumbling() const override;
    void StopStumble() override;
    bool IsGrounded() const override;
    bool ControllerGrounded() const override;
    float LastGroundedY() const override;
    void LastGroundedY(float y) override;
    bool InAirJump() const override;
    bool InSuperShoesJump() const override;
    bool ForceToOneway() const override;
    bool CanWallWithSwipeDir(SwipeDirNew dir) const override;
    void SetFrontToCheckPoint() override;
    void SetBackToCheckPoint(float zoomTime) override;
    void ResetWalls() override;
    void ForceLeaveUndertrack() override;
    bool IsInsideUndertrack() const override;
    float UndertrackMaxY() const override;
    void EnableCollider() override;
    void StopRoutines() override;
    void ControllerMove(const glm::vec3& delta) override;
    // On the runner model's clip animation.
    void CrossFade(const std::string& clip, float fade) override;
    bool IsClipPlaying(const std::string& clip) const override;
    glm::vec3 SetCharacterPosition(TrackControllerNew& track) override;

private:
    void answerNeighbours(GameNew& game);
    static void answerRendering(GameNew& game);
    engine::Animation* modelAnimation() const;

    engine::Ref<CharacterNew> character_;
    engine::EventHandle stumbleHandle_ = 0;
    engine::EventHandle hitHandle_ = 0;
    engine::EventHandle landingHandle_ = 0;
};
