/*
 * Moves a body along three lanes by simple arithmetic and reports landings and obstacle hits
 * through events. ChangeTrack, Jump and Roll only set targets, speeds and timers; ApplyGravity
 * then moves the body in y, and MoveForward moves it in z and x before testing for hits. Obstacles
 * are a snapshot taken by CollectObstacles, so objects loaded or moved later are not seen until it
 * runs again.
 */
#include "game/run/RunStandInCharacter.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

RunStandInCharacter::RunStandInCharacter(engine::GameObject& body, std::function<float()> forwardSpeed)
    : body_(body), forwardSpeed_(std::move(forwardSpeed)) {}

void RunStandInCharacter::CollectObstacles() {
    obstacles_.clear();
    engine::Engine::current().forEachObject(
        [this](engine::GameObject& o) {
            int kind = -1;
            if (o.compareTag("HitTrain")) {
                kind = 0;
            } else if (o.compareTag("HitBarrier")) {
                kind = 1;
            }
            if (kind >= 0 && o.activeInHierarchy()) {
                // An obstacle is its box collider when it has one, else its scaled unit box.
                const auto* box = o.getComponent<engine::BoxCollider>();
                const glm::vec3 scale = o.transform().lossyScale();
                // The centre goes through the whole transform, but the size takes only the scale,
                // so obstacles are treated as axis-aligned. A box of size 2 on an object scaled by
                // 3 becomes 6 wide.
                obstacles_.push_back(
                    {box ? o.transform().transformPoint(box->center) : o.transform().position(),
                     box ? box->size * scale : scale, kind});
            }
        },
        false);
    std::sort(obstacles_.begin(), obstacles_.end(),
              [](const Obstacle& a, const Obstacle& b) { return a.centre.z < b.centre.z; });
}

void RunStandInCharacter::Restart() {
    trackIndex_ = trackTarget_ = 1;
    laneSpeed_ = verticalSpeed_ = rollLeft_ = lastGroundedY_ = 0;
    grounded_ = true;
    // Forgets which obstacles were hit, so each can hit again in the new run.
    hitAlready_.clear();
    if (body_) {
        body_->transform().setPosition({LaneX(1), 0, 0});
    }
}

void RunStandInCharacter::ChangeTrack(int movement, float duration) {
    // Counts from the target lane, not the lane last reached, so two quick moves of -1 from lane 2
    // lead to lane 0. A move past an outer lane changes nothing.
    const int target = std::clamp(trackTarget_ + movement, 0, 2);
    if (target == trackTarget_) {
        return;
    }
    trackTarget_ = target;
    // A duration of 0.2 gives 20 / 0.2 = 100 units a second. Zero speed makes MoveForward cross a
    // whole lane in one frame.
    laneSpeed_ = duration > 0 ? kLaneWidth / duration : 0;
}

void RunStandInCharacter::Jump() {
    if (!grounded_) {
        return;
    }
    grounded_ = false;
    rollLeft_ = 0;
    // Take-off speed that peaks at kJumpHeight: sqrt(2 * 20 * 200) is about 89.4, which gives
    // roughly 0.9 seconds in the air.
    verticalSpeed_ = std::sqrt(2.0f * kJumpHeight * kGravity);
}

void RunStandInCharacter::Roll() {
    rollLeft_ = kRollTime;
    if (!grounded_) {
        // A roll in the air pulls the runner down fast.
        verticalSpeed_ = -std::sqrt(2.0f * kJumpHeight * kGravity);
    }
}

void RunStandInCharacter::ApplyGravity() {
    if (!body_) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // The roll timer runs down before the grounded check, so it also expires on the ground.
    rollLeft_ = std::max(0.0f, rollLeft_ - dt);
    glm::vec3 p = body_->transform().position();
    if (grounded_) {
        lastGroundedY_ = p.y;
        return;
    }
    verticalSpeed_ -= kGravity * dt;
    p.y += verticalSpeed_ * dt;
    if (p.y <= 0) {
        p.y = 0;
        verticalSpeed_ = 0;
        grounded_ = true;
        body_->transform().setPosition(p);
        // Raised after position, speed and grounded_ are settled, so a listener sees a landed
        // runner and may jump at once.
        OnLanding.raise();
        return;
    }
    body_->transform().setPosition(p);
}

void RunStandInCharacter::MoveForward() {
    if (!body_) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    glm::vec3 p = body_->transform().position();
    const float previousZ = p.z;
    p.z += forwardSpeed_() * dt;
    const float targetX = LaneX(trackTarget_);
    const float step = laneSpeed_ > 0 ? laneSpeed_ * dt : kLaneWidth;
    // Snaps to the lane centre once it is within one step, which prevents overshoot and makes the
    // exact comparison below valid.
    p.x = std::abs(targetX - p.x) <= step ? targetX : p.x + std::copysign(step, targetX - p.x);
    if (p.x == targetX) {
        trackIndex_ = trackTarget_;
    }
    body_->transform().setPosition(p);
    checkHits(previousZ);
}

glm::vec3 RunStandInCharacter::Position() const {
    return body_ ? body_->transform().position() : glm::vec3(0);
}

void RunStandInCharacter::checkHits(float previousZ) {
    const glm::vec3 p = Position();
    const float height = IsRolling() ? kRollHeight : kHeight;
    for (std::size_t i = 0; i < obstacles_.size(); ++i) {
        const Obstacle& o = obstacles_[i];
        const glm::vec3 half = o.size * 0.5f;
        if (o.centre.z - half.z > p.z + kHalfDepth) {
            break; // sorted by z: the rest lie ahead
        }
        // Covers the stretch from last frame's back to this frame's front, so a fast runner cannot
        // skip a thin obstacle between frames.
        const bool overlapZ =
            previousZ - kHalfDepth <= o.centre.z + half.z && p.z + kHalfDepth >= o.centre.z - half.z;
        const bool overlapX = std::abs(p.x - o.centre.x) < half.x + kHalfWidth;
        const bool overlapY = p.y < o.centre.y + half.y && p.y + height > o.centre.y - half.y;
        if (overlapZ && overlapX && overlapY &&
            std::find(hitAlready_.begin(), hitAlready_.end(), i) == hitAlready_.end()) {
            hitAlready_.push_back(i);
            OnCriticalHit.raise(o.hitKind);
            return;
        }
    }
}
