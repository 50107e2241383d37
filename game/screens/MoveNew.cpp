/*
 * Moves the actor toward the walker's target every frame while a clip and a sound play. OnInit
 * adds the clip, OnStart starts it and reads the speed, and OnEnd or OnImility stops the sound.
 * The point does not ask for the next one itself; each update ends with the walker's Check
 * instead.
 */
#include "game/screens/MoveNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "game/core/RemoteManager.h"
#include "game/screens/PointAnimationCtrlNew.h"
#include "game/screens/PointsManagerNew.h"

ENGINE_REGISTER_COMPONENT(MoveNew);

void MoveNew::fields(engine::FieldVisitor& v) {
    PointNew::fields(v);
    v("animClip", animClip);
    v("animSpeed", animSpeed);
    v("removeClipAtLast", removeClipAtLast);
    v("audioClip", audioClip);
    v("onStop", onStop);
}

void MoveNew::OnInit(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim()) {
        anim->AddClip(animClip);
    }
    move = true;
}

void MoveNew::OnStart(PointsManagerNew& walker) {
    // An empty clip name is allowed: no animation is started, but the walk goes on.
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && !animClip.empty()) {
        const std::string name = PointAnimationCtrlNew::ClipName(animClip);
        anim->SetSpeed(name, animSpeed);
        anim->Play(name);
    }
    // The stage walks at the run's own pace, so the hand-over into the run does not jump.
    moveSpeed = static_cast<float>(Remote::RemoteManager::Instance().GetRemoteData().ForwardMinSpeed);
    walker.PlaySound(&audioClip, false);
}

bool MoveNew::OnUpdate(PointsManagerNew& walker) {
    walker.RotatoToTarget();
    // At 10 units a second a 0.02 second frame steps 0.2, or 0.4 with onStop set. The check comes
    // after the step, so it sees the new position.
    walker.Move(engine::Time::deltaTime() * moveSpeed * (onStop ? 2.0f : 1.0f));
    walker.Check();
    return true;
}

void MoveNew::OnEnd(PointsManagerNew& walker) {
    walker.StopSound();
}

void MoveNew::OnImility(PointsManagerNew& walker) {
    walker.SetTransformTo(gameObject());
    walker.StopSound();
}

void MoveNew::OnWholeEnd(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && removeClipAtLast) {
        anim->RemoveClip(animClip);
    }
}
