/*
 * Poses the walker's actor at a single frame of a clip and moves on at the first update. The clip
 * is added in OnInit, before OnStart samples it, and may be removed once the whole walk ends.
 */
#include "game/screens/SampleNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/screens/PointAnimationCtrlNew.h"
#include "game/screens/PointsManagerNew.h"

ENGINE_REGISTER_COMPONENT(SampleNew);

void SampleNew::fields(engine::FieldVisitor& v) {
    PointNew::fields(v);
    v("idelClip", idelClip);
    v("frame", frame);
    v("removeClipAtLast", removeClipAtLast);
}

void SampleNew::OnInit(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim()) {
        anim->AddClip(idelClip);
    }
}

void SampleNew::OnStart(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && !idelClip.empty()) {
        anim->Sample(idelClip, frame);
    }
}

bool SampleNew::OnUpdate(PointsManagerNew& walker) {
    walker.GoToNextPoint();
    return false;
}

// Removal waits for the end of the whole walk, not of this point, so the clip stays available in
// between.
void SampleNew::OnWholeEnd(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && removeClipAtLast) {
        anim->RemoveClip(idelClip);
    }
}
