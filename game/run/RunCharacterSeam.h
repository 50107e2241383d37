#pragma once

#include "engine/core/Event.h"
#include "game/run/SwipeDirNew.h"

#include <glm/glm.hpp>
#include <string>

class TrackControllerNew;

// The character controller as the run controller and the running state call it, by
// the names of its operations. The integrator binds it to CharacterNew; until then a
// stand-in runner (RunStandInCharacter) answers.
class RunCharacterSeam {
public:
    // The critical-hit kind (numbered as the character numbers them) whose answer differs (no camera shake,
    // back to the check point).
    static constexpr int kFallIntoWater = 3;

    virtual ~RunCharacterSeam() = default;

    virtual void Initialize() {}
    virtual void Restart() = 0;
    virtual void ChangeTrack(int movement, float duration) = 0;
    virtual void Jump() = 0;
    virtual void Roll() = 0;
    virtual void ApplyGravity() = 0;
    // The fall of a dead runner: gravity only, no forward move.
    virtual void MoveWithGravity() { ApplyGravity(); }
    // The small jump that puts a revived runner back on the track.
    virtual void JumpFromRevive(float /*height*/) {}
    virtual void MoveForward() = 0;
    virtual void CheckInAirJump() {}
    virtual glm::vec3 Position() const = 0;
    virtual int TrackIndex() const = 0;
    virtual bool IsStumbling() const { return false; }
    virtual void StopStumble() {}
    // The character's observable grounded flag and the capsule controller's own test.
    virtual bool IsGrounded() const = 0;
    virtual bool ControllerGrounded() const = 0;
    virtual float LastGroundedY() const = 0;
    virtual void LastGroundedY(float y) = 0;
    virtual bool InAirJump() const { return false; }
    virtual bool InSuperShoesJump() const { return false; }
    virtual bool ForceToOneway() const { return false; }
    // True when a wall to run on lies in that direction (the wall run then starts).
    virtual bool CanWallWithSwipeDir(SwipeDirNew /*dir*/) const { return false; }
    virtual void SetFrontToCheckPoint() {}
    virtual void SetBackToCheckPoint(float /*zoomTime*/) {}
    virtual void ResetWalls() {}
    virtual void ForceLeaveUndertrack() {}
    // Inside an underground section the camera stays below this height.
    virtual bool IsInsideUndertrack() const { return false; }
    virtual float UndertrackMaxY() const { return 0; }
    virtual void EnableCollider() {}
    virtual void StopRoutines() {}
    virtual void ControllerMove(const glm::vec3& /*delta*/) {}
    virtual void CrossFade(const std::string& /*clip*/, float /*fade*/) {}
    virtual bool IsClipPlaying(const std::string& /*clip*/) const { return false; }
    // Puts the runner where the track places it on entering a city and answers where it
    // now stands; a runner that knows no track stays where it is.
    virtual glm::vec3 SetCharacterPosition(TrackControllerNew& /*track*/) { return Position(); }

    // Raised by the character: a stumble (with the name of the collider hit), a fatal
    // hit (with its kind) and a landing.
    engine::Event<const std::string&> OnStumble;
    engine::Event<int> OnCriticalHit;
    engine::Event<> OnLanding;
};
