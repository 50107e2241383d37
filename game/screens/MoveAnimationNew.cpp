/*
 * Plays one clip on the actor and moves the actor during part of it. OnStart turns the clip's
 * length, frame and speed into two countdown values. OnUpdate then lowers time each frame, moves
 * the actor while time lies on the chosen side of moveTime, and asks for the next point once time
 * has run out.
 */
#include "game/screens/MoveAnimationNew.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "game/screens/PointAnimationCtrlNew.h"
#include "game/screens/PointsManagerNew.h"

ENGINE_REGISTER_COMPONENT(MoveAnimationNew);

void MoveAnimationNew::fields(engine::FieldVisitor& v) {
    PointNew::fields(v);
    v("clip", clip);
    v("speed", speed);
    v("animationDrive", animationDrive);
    v("front", front);
    v("frame", frame);
    v("removeClipAtLast", removeClipAtLast);
    v("rotate", rotate);
}

void MoveAnimationNew::OnInit(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim()) {
        anim->AddClip(clip);
    }
    move = true;
}

void MoveAnimationNew::OnStart(PointsManagerNew& walker) {
    PointAnimationCtrlNew* anim = walker.TargetAnim();
    const std::string name = PointAnimationCtrlNew::ClipName(clip);
    const engine::AnimationState* state = anim ? anim->Item(name) : nullptr;
    if (anim) {
        anim->SetSpeed(name, speed);
        anim->Play(name);
    }
    // Without the clip, or at a speed of zero, the point ends at once instead of
    // dividing by zero.
    const float length = state ? state->length() : 0.0f;
    const float rate = state && state->clip() ? state->clip()->frameRate() : 30.0f;
    const float at = rate > 0 ? static_cast<float>(frame) / rate : 0.0f;
    time = speed > 0 ? length / speed : 0.0f;
    // time counts down, so the moving part is measured in seconds left. With front set, a 2 second
    // clip at speed 1 and frame 15 at 30 frames a second give at 0.5 and moveTime 1.5; a goal 3
    // units away then gives moveSpeed 2.
    moveTime = speed > 0 ? (front ? length - at : at) / speed : 0.0f;
    moveSpeed = moveTime > 0 ? walker.GetDistanceToTarget() / moveTime : 0.0f;
}

bool MoveAnimationNew::OnUpdate(PointsManagerNew& walker) {
    if (time > 0) {
        time -= engine::Time::deltaTime();
        // The countdown has already been lowered, so the point still ends with the clip.
        if (animationDrive) {
            return false;
        }
        if (front ? time < moveTime : time > moveTime) {
            walker.RotatoToPoint();
            walker.Move(moveSpeed * engine::Time::deltaTime());
            return true;
        }
        return false;
    }
    walker.GoToNextPoint();
    return true;
}

void MoveAnimationNew::OnEnd(PointsManagerNew& walker) {
    // Snaps to the point, removing whatever error the per-frame steps left.
    walker.SetTransformTo(gameObject());
}

void MoveAnimationNew::OnImility(PointsManagerNew& walker) {
    walker.SetTransformTo(gameObject());
}
