#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "game/track/PowerupStateNew.h"

namespace engine {
class GameObject;
}

// The wall run: a swipe towards a wall beside the track makes the runner jump onto it
// and run along it until it ends; a swipe up, down or away leaves it early.
class WallWalkingNew : public PowerupStateNew {
    ENGINE_COMPONENT(WallWalkingNew)

    engine::Event<SwipeDirNew> OnJumpAheadEnd;
    engine::Event<SwipeDirNew> OnJumpAheadStart;
    engine::Event<SwipeDirNew> OnLeaveWall;
    engine::Event<SwipeDirNew> OnStartWall;

    engine::AnimationCurve jumpAC;
    float aheadDuration = 0.3f;
    float endZ = -1;
    SwipeDirNew lastWallDir = SwipeDirNew::Left;
    float jumpHeight = 0;
    float deltaX = 7.2f;
    bool IsActive = false;

    void fields(engine::FieldVisitor& v) override;
    static WallWalkingNew* Instance();

    void awake() override;
    void SetData(SwipeDirNew dir, float height, float wallEndZ);
    // Takes the height and far end of a wall object.
    void SetData(SwipeDirNew dir, engine::GameObject& wall);
    bool CanNotLeaveWall(SwipeDirNew dir) const { return dir == lastWallDir; }
    void HandleSwipe(SwipeDirNew swipeDir) override;
    engine::Routine Begin() override;
    void EndWallWalking();

protected:
    void Register(GameNew& game) override;

private:
    void StartWall();
    void JumpOnStep(float time);
    void PlaceOnWallLine(float z, float height);
    void ReturnToLane(float seconds);
    void LeaveSideways(int movement);

    glm::vec3 start_{0};
    float speed_ = 0;
    float startX_ = 0, endX_ = 0;
    float startLane_ = 0, targetLane_ = 0;
};
