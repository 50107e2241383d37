/*
 * Moves the actor toward the point each frame at a speed that drives both the step and the
 * animation rate. OnInit lends the actor a clip, OnStart begins the clip and sound, OnUpdate turns
 * and moves the actor, and OnWholeEnd may take the clip back.
 */
#include "game/screens/VariableMoveNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "game/core/RemoteManager.h"
#include "game/screens/PointAnimationCtrlNew.h"
#include "game/screens/PointsManagerNew.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(VariableMoveNew);

void VariableMoveNew::fields(engine::FieldVisitor& v) {
    PointNew::fields(v);
    v("animClip", animClip);
    v("animSpeed", animSpeed);
    v("audioClip", audioClip);
    v("initialSpeed", initialSpeed);
    v("acc", acc);
    v("maxSpeed", maxSpeed);
    v("removeClipAtLast", removeClipAtLast);
}

void VariableMoveNew::OnInit(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim()) {
        anim->AddClip(animClip);
    }
    move = true;
}

void VariableMoveNew::OnStart(PointsManagerNew& walker) {
    // Taken before initialSpeed is replaced below, so the first walk starts from the serialized
    // value.
    speed = initialSpeed;
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && !animClip.empty()) {
        const std::string name = PointAnimationCtrlNew::ClipName(animClip);
        anim->SetSpeed(name, animSpeed);
        anim->Play(name);
    }
    walker.PlaySound(&audioClip, true);
    // From the first walk on, the run's minimum speed is both the start and the top speed.
    maxSpeed = initialSpeed =
        static_cast<float>(Remote::RemoteManager::Instance().GetRemoteData().ForwardMinSpeed);
}

bool VariableMoveNew::OnUpdate(PointsManagerNew& walker) {
    const float dt = engine::Time::deltaTime();
    walker.RotatoToTarget();
    speed += acc * dt;
    // Comparing distances from the start speed bounds a climb and a slow-down alike. Once OnStart
    // has made both speeds equal, the allowed distance is 0 and any difference is set to maxSpeed.
    if (std::abs(speed - initialSpeed) > std::abs(maxSpeed - initialSpeed)) {
        speed = maxSpeed;
    }
    // initialSpeed is the divisor below, hence the zero test; at twice that speed the clip would
    // play at twice animSpeed.
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && !animClip.empty() && initialSpeed != 0) {
        anim->SetSpeed(PointAnimationCtrlNew::ClipName(animClip), speed * animSpeed / initialSpeed);
    }
    walker.Move(speed * dt);
    walker.Check();
    return true;
}

void VariableMoveNew::OnImility(PointsManagerNew& walker) {
    walker.SetTransformToTarget();
    walker.StopSound();
}

void VariableMoveNew::OnWholeEnd(PointsManagerNew& walker) {
    // Without the flag, the clip added in OnInit stays with the actor.
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && removeClipAtLast) {
        anim->RemoveClip(animClip);
    }
}
