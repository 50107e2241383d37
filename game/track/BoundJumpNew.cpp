/*
 * Carries the runner through a bound jump as a coroutine. The start copies the request held by the
 * game and fits the curve to the runner's present height, each frame then advances the runner at
 * the speed taken at the start, and the end returns it to running in a fall. Progress is measured
 * as the share of jumpDistance covered since startPosition.z, so the jump data must stay unchanged
 * from start to end.
 */
#include "game/track/BoundJumpNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/run/CameraFollowModeNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/CoinLineManagerNew.h"
#include "game/track/ObliqueMotionNew.h"
#include "game/track/PowerupTallyNew.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(BoundJumpNew);

void BoundJumpNew::fields(engine::FieldVisitor& v) {
    v("characterChangeTrackLength", characterChangeTrackLength);
    v("fadeInPosition", fadeInPosition);
    v("yOffset", yOffset);
}

BoundJumpNew* BoundJumpNew::Instance() {
    return CharacterNeighboursNew::FindInScene<BoundJumpNew>();
}

void BoundJumpNew::Register(GameNew& game) {
    game.boundJump = this;
}

void BoundJumpNew::SetBoundJumpData(float height, float distance, float total, const glm::vec3& start) {
    jumpHeight = height;
    jumpDistance = distance;
    totalDistance = total;
    startPosition = start;
}

void BoundJumpNew::HandleSwipe(SwipeDirNew swipeDir) {
    SteerSideways(swipeDir);
}

void BoundJumpNew::StartJump() {
    GameNew& g = *game();
    CharacterNew& c = *character();
    const auto& request = g.boundJumpRequest;
    // This comes first because the height, distance and start position set here feed the
    // calculations below.
    SetBoundJumpData(request.jumpHeight, request.jumpDistance, request.totalDistance, request.start);
    isActive = true;
    PowerupTallyNew::Count("boundJump");
    GameStatsNew& stats = GameStatsNew::Instance();
    stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    CoinLineManagerNew::Instance().ToggleLines(true);
    g.ResetEnemy();
    LeaveGround();
    PauseAttachmentsInFlight();
    TransitionDownFirstUpdate = true;
    OnStart.raise();
    const float h = jumpHeight != 0 ? (c.transform().position().y - startPosition.y) / jumpHeight : 0.0f;
    // The origin is moved back so that the runner enters the curve at the share CalcTB gives for
    // its height. If that share is 0.1 and jumpDistance is 800, the origin lies 80 behind the
    // runner. endZ_ counts from the moved origin, so the stretch still ahead is 720 of a total of
    // 800.
    startPosition.z = c.z - ObliqueMotionNew::CalcTB(h) * jumpDistance;
    endZ_ = startPosition.z + totalDistance;
    speed_ = g.currentSpeed;
    if (CharacterCameraNew* cam = camera()) {
        cam->SetStartPositionY(cam->transform().position().y);
    }
    CameraTransition(CameraFollowModeNew::SpringUp, 1);
}

void BoundJumpNew::Step() {
    CharacterNew& c = *character();
    game()->HandleControls();
    const float z = c.z + speed_ * engine::Time::deltaTime();
    const float b = jumpDistance > 0 ? (z - startPosition.z) / jumpDistance : 1.0f;
    const float base = startPosition.y + yOffset;
    float y = ObliqueMotionNew::CalcHeight(b) * jumpHeight + base;
    // The height is blended in from the base line: with fadeInPosition 0.1 and b = 0.05, half of
    // the curve's height applies. The factor reaches 1 at b = 0.1, so the runner joins the full
    // curve without a step.
    if (b <= fadeInPosition) {
        const float k = fadeInPosition > 0 ? std::clamp(b / fadeInPosition, 0.0f, 1.0f) : 1.0f;
        y = base + k * (y - base);
    }
    PlaceCharacter(z, y);
    if (CharacterCameraNew* cam = camera()) {
        float progress = 2 * b;
        // Progress runs from 0 to 1 up to the middle of the curve, then starts again for the
        // remaining way. The first frame past the middle keeps 2 * b, which is just above 1, so
        // the first half is completed before the restart. With jumpDistance 800 and totalDistance
        // 1000, b = 1 gives 400 / 600, about 0.67, and the end at b = 1.25 gives 1.
        if (b > 0.5f) {
            if (TransitionDownFirstUpdate) {
                TransitionDownFirstUpdate = false;
            } else {
                const float e = jumpDistance / 2;
                progress = totalDistance - e != 0
                               ? std::clamp((2 * b - 1) * e / (totalDistance - e), 0.0f, 1.0f)
                               : 1.0f;
            }
        }
        cam->SetCurrentSpringProgress(progress);
    }
    FollowAndLay();
}

void BoundJumpNew::End() {
    isActive = false;
    OnStop.raise();
    ReturnToRunning();
    CharacterNew* c = character();
    if (c) {
        // The ratio is b at the end of the jump, so handed is the curve's height there, measured
        // from the origin and including yOffset.
        const float ratio = jumpDistance > 0 ? totalDistance / jumpDistance : 1.0f;
        const float handed = yOffset + ObliqueMotionNew::CalcHeight(ratio) * jumpHeight;
        // Below the origin there is no real jump speed; the fall limit is handed over.
        const float v = handed >= 0 ? c->CalculateJumpVerticalSpeed(handed) : 0.0f;
        c->verticalSpeed =
            handed >= 0 ? std::min(-v, c->verticalFallSpeedLimit) - 1 : c->verticalFallSpeedLimit - 1;
        c->SetIsFalling(true);
    }
    ResumeAttachments();
}

engine::Routine BoundJumpNew::Begin() {
    if (!game() || !character()) {
        co_return;
    }
    StartJump();
    // The runner is looked up again each round because it may vanish between frames; End still
    // runs then, but skips the hand-over of the fall speed.
    while (character() && character()->z < endZ_) {
        Step();
        co_await engine::nextFrame();
    }
    End();
}
