/*
 * A one-step point: OnStart places the actor on the walker's target, and the first OnUpdate asks
 * for the next point.
 */
#include "game/screens/MoveToNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/screens/PointsManagerNew.h"

ENGINE_REGISTER_COMPONENT(MoveToNew);

void MoveToNew::OnStart(PointsManagerNew& walker) {
    walker.SetTransformToTarget();
}

bool MoveToNew::OnUpdate(PointsManagerNew& walker) {
    walker.GoToNextPoint();
    return false;
}

void MoveToNew::OnImility(PointsManagerNew& walker) {
    walker.SetTransformTo(gameObject());
}
