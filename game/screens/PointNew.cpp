/*
 * Exposes a waypoint's movement flag and group number to field visitors.
 */
#include "game/screens/PointNew.h"

#include "engine/core/FieldVisitor.h"

void PointNew::fields(engine::FieldVisitor& v) {
    v("move", move);
    v("group", group);
}
