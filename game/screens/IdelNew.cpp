/*
 * Holds a walker at a point for a random time and then sends it on. OnInit adds the clip, OnStart
 * draws the wait and plays the clip, and OnUpdate counts the wait down. OnWholeEnd removes the
 * clip if the point is set up to do so.
 */
#include "game/screens/IdelNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/screens/PointAnimationCtrlNew.h"
#include "game/screens/PointsManagerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(IdelNew);

void IdelNew::fields(engine::FieldVisitor& v) {
    PointNew::fields(v);
    v("idelClip", idelClip);
    v("minInterval", minInterval);
    v("maxInterval", maxInterval);
    v("removeClipAtLast", removeClipAtLast);
}

void IdelNew::OnInit(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim()) {
        anim->AddClip(idelClip);
    }
}

void IdelNew::OnStart(PointsManagerNew& walker) {
    // Ordering the bounds lets them be entered either way round: 3 and 1 give the same range as 1
    // and 3. The wait is drawn before the animation is looked up, so a walker without one still
    // moves on.
    time = engine::Random::range(std::min(minInterval, maxInterval), std::max(minInterval, maxInterval));
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && !idelClip.empty()) {
        anim->Play(PointAnimationCtrlNew::ClipName(idelClip));
    }
}

bool IdelNew::OnUpdate(PointsManagerNew& walker) {
    time -= engine::Time::deltaTime();
    if (time <= 0) {
        walker.GoToNextPoint();
    }
    return false;
}

void IdelNew::OnWholeEnd(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && removeClipAtLast) {
        anim->RemoveClip(idelClip);
    }
}
