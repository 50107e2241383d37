/*
 * Gives the power-up movement states their common steps on top of the run's singletons. Each step
 * looks its objects up afresh and does nothing when a required one is missing, so a state can run
 * in a scene that lacks some of them. In a frame the runner has to be placed before the follow
 * step, because the camera is given the runner's current position.
 */
#include "game/track/PowerupStateNew.h"

#include "engine/core/Time.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunningNew.h"
#include "game/track/TrackControllerNew.h"

#include <algorithm>

void PowerupStateNew::start() {
    if (GameNew* g = game()) {
        // The derived state chooses its own slot; with no run controller at start, the state stays
        // unregistered.
        Register(*g);
    }
}

GameNew* PowerupStateNew::game() const {
    return GameNew::Instance();
}

CharacterNew* PowerupStateNew::character() const {
    return CharacterNew::Instance();
}

TrackControllerNew* PowerupStateNew::track() const {
    return TrackControllerNew::Existing();
}

CharacterCameraNew* PowerupStateNew::camera() const {
    return CharacterCameraNew::Instance();
}

void PowerupStateNew::PlaceCharacter(float z, float height) {
    CharacterNew* c = character();
    if (!c) {
        return;
    }
    TrackControllerNew* t = track();
    // Without a track the ground is taken as flat at height 0, with x used directly as the world
    // x.
    const glm::vec3 ground = t ? t->GetPosition(c->x, z) : glm::vec3(c->x, 0, z);
    c->transform().setPosition(ground + glm::vec3(0, height, 0));
    // The runner's own z is kept apart from the transform, so both are written together to stay in
    // step.
    c->z = z;
}

void PowerupStateNew::FollowAndLay(bool layTrack) {
    GameNew* g = game();
    CharacterNew* c = character();
    if (!g || !c) {
        return;
    }
    if (CharacterCameraNew* camera = CharacterCameraNew::Instance()) {
        // The quaternion is the identity (w comes first), so no rotation is passed to the camera.
        camera->UpdatePosition(c->transform().position(), glm::quat(1, 0, 0, 0), engine::Time::deltaTime(),
                               false);
    }
    g->UpdateMeters();
    if (layTrack) {
        g->LayTrackChunks();
    }
}

void PowerupStateNew::ChangeLane(int movement) {
    GameNew* g = game();
    CharacterNew* c = character();
    if (!g || !c) {
        return;
    }
    // A runner standing still would take forever; the smallest speed of the curve stands in.
    const float speed = g->currentSpeed > 0 ? g->currentSpeed : std::max(g->speed.min, 1.0f);
    // The duration is length over speed: 60 at speed 120 gives 0.5. The fallback speed is at least
    // 1, so the division is safe from zero and a standing runner gets 60 at most with the default
    // length.
    c->ChangeTrack(movement, characterChangeTrackLength / speed);
}

void PowerupStateNew::SteerSideways(SwipeDirNew swipeDir) {
    if (swipeDir == SwipeDirNew::Left) {
        ChangeLane(-1);
    } else if (swipeDir == SwipeDirNew::Right) {
        ChangeLane(1);
    }
}

void PowerupStateNew::CameraTransition(CameraFollowModeNew mode, float seconds) {
    if (CharacterCameraNew* cam = camera()) {
        cam->SetCameraTransition(mode, seconds);
    }
}

void PowerupStateNew::SetCollisions(bool on) {
    if (CharacterNew* c = character(); c && c->characterController) {
        // Only the detection flag changes; the controller itself stays enabled.
        c->characterController->detectCollisions = on;
    }
}

void PowerupStateNew::LeaveGround() {
    CharacterNew* c = character();
    if (!c) {
        return;
    }
    // The air jump flag is cleared along with the grounded flag, so neither carries over from the
    // move before.
    c->inAirJump = false;
    c->IsGrounded = false;
    if (c->IsStumbling()) {
        c->StopStumble();
    }
}

void PowerupStateNew::PauseAttachmentsInFlight() {
    if (GameNew* g = game()) {
        g->Attachment().PauseInFlypackMode();
    }
}

void PowerupStateNew::ResumeAttachments() {
    if (GameNew* g = game()) {
        g->Attachment().Resume();
    }
}

void PowerupStateNew::ReturnToRunning() {
    GameNew* g = game();
    // The run controller keeps ownership of the running state; only a plain pointer is passed on.
    if (g && g->running) {
        g->ChangeState(g->running.get());
    }
}
