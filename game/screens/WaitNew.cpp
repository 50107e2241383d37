/*
 * Puts the walker on hold and stops the actor's animation as soon as this point starts.
 */
#include "game/screens/WaitNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/screens/PointAnimationCtrlNew.h"
#include "game/screens/PointsManagerNew.h"

ENGINE_REGISTER_COMPONENT(WaitNew);

void WaitNew::OnStart(PointsManagerNew& walker) {
    walker.SetWait(true);
    if (PointAnimationCtrlNew* anim = walker.TargetAnim()) {
        anim->Stop();
    }
}
