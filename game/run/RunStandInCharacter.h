#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/run/RunCharacterSeam.h"

#include <functional>
#include <vector>

// A plain runner for runs without the character controller: three lanes, a jump under
// gravity, a timed roll, and box overlap against the obstacles it was shown. It keeps
// headless runs and the bot working; it knows nothing of stumbles, walls or power-ups.
class RunStandInCharacter : public RunCharacterSeam {
public:
    struct Obstacle {
        glm::vec3 centre{0};
        glm::vec3 size{0};
        int hitKind = 0;
    };

    static constexpr float kLaneWidth = 20.0f;
    static constexpr float kGravity = 200.0f;
    static constexpr float kJumpHeight = 20.0f;
    static constexpr float kRollTime = 0.6f;
    static constexpr float kHalfWidth = 3.0f;
    static constexpr float kHeight = 10.0f;
    static constexpr float kRollHeight = 4.0f;
    static constexpr float kHalfDepth = 1.5f;

    RunStandInCharacter(engine::GameObject& body, std::function<float()> forwardSpeed);

    // Obstacles from the loaded scenes: objects tagged HitTrain or HitBarrier.
    void CollectObstacles();
    const std::vector<Obstacle>& Obstacles() const { return obstacles_; }

    void Restart() override;
    void ChangeTrack(int movement, float duration) override;
    void Jump() override;
    void Roll() override;
    void ApplyGravity() override;
    void MoveForward() override;
    glm::vec3 Position() const override;
    int TrackIndex() const override { return trackIndex_; }
    bool IsGrounded() const override { return grounded_; }
    bool ControllerGrounded() const override { return grounded_; }
    float LastGroundedY() const override { return lastGroundedY_; }
    void LastGroundedY(float y) override { lastGroundedY_ = y; }
    bool IsRolling() const { return rollLeft_ > 0; }
    static float LaneX(int lane) { return static_cast<float>(lane - 1) * kLaneWidth; }

private:
    void checkHits(float previousZ);

    engine::Ref<engine::GameObject> body_;
    std::function<float()> forwardSpeed_;
    std::vector<Obstacle> obstacles_;
    std::vector<std::size_t> hitAlready_;
    int trackIndex_ = 1;
    int trackTarget_ = 1;
    float laneSpeed_ = 0;
    float verticalSpeed_ = 0;
    float rollLeft_ = 0;
    float lastGroundedY_ = 0;
    bool grounded_ = true;
};
