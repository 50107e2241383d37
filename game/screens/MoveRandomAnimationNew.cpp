/*
 * Plays one clip drawn from a list while holding the actor against a fixed starting position.
 * OnInit adds every clip, since the draw is not made until OnStart, which also saves the position
 * and the clip's length. OnUpdate counts that length down and then asks for the next point.
 */
#include "game/screens/MoveRandomAnimationNew.h"

#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/screens/PointAnimationCtrlNew.h"
#include "game/screens/PointsManagerNew.h"

ENGINE_REGISTER_COMPONENT(MoveRandomAnimationNew);

void MoveRandomAnimationNew::fields(engine::FieldVisitor& v) {
    PointNew::fields(v);
    v("clipNames", clipNames);
    v("removeClipAtLast", removeClipAtLast);
}

void MoveRandomAnimationNew::OnInit(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim()) {
        for (const std::string& path : clipNames) {
            anim->AddClip(path);
        }
    }
    move = true;
}

void MoveRandomAnimationNew::OnStart(PointsManagerNew& walker) {
    initPos = walker.Trans().transform().position();
    time = 0;
    // With no clips, or no state for the chosen one, time stays zero and the first update moves
    // on.
    if (clipNames.empty()) {
        return;
    }
    // The index must stay below the list size, since it is used unchecked.
    const int i = engine::Random::range(0, static_cast<int>(clipNames.size()));
    clip = PointAnimationCtrlNew::ClipName(clipNames[static_cast<std::size_t>(i)]);
    if (PointAnimationCtrlNew* anim = walker.TargetAnim()) {
        anim->CrossFade(clip, 0.2f);
        const engine::AnimationState* state = anim->Item(clip);
        time = state ? state->length() : 0.0f;
    }
}

bool MoveRandomAnimationNew::OnUpdate(PointsManagerNew& walker) {
    // Each update works from the position saved in OnStart, not from the last frame's, so errors
    // do not add up.
    walker.SetPositionAccordingRefrence(initPos);
    walker.RotatoToPoint();
    time -= engine::Time::deltaTime();
    if (time <= 0) {
        walker.GoToNextPoint();
    }
    return true;
}

void MoveRandomAnimationNew::OnEnd(PointsManagerNew& walker) {
    // Zeroes the reference bone's local offset so that the next point does not start with it.
    if (engine::GameObject* bone = walker.Refrence()) {
        bone->transform().setLocalPosition(glm::vec3(0));
    }
}

void MoveRandomAnimationNew::OnImility(PointsManagerNew& walker) {
    OnEnd(walker);
}

void MoveRandomAnimationNew::OnWholeEnd(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && removeClipAtLast) {
        for (const std::string& path : clipNames) {
            anim->RemoveClip(path);
        }
    }
}
