/*
 * Switches a widget's dots on or off by position, ignoring a position outside the list or one with
 * no sprite, so ids may outnumber dots.
 */
#include "game/progression/NotificationNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

ENGINE_REGISTER_COMPONENT(NotificationNew);

void NotificationNew::fields(engine::FieldVisitor& v) {
    v("dots", dots);
    v("ids", ids);
}

void NotificationNew::SetNotification(int id, bool value) {
    if (id < 0 || id >= static_cast<int>(dots.size()) || !dots[static_cast<std::size_t>(id)]) {
        return;
    }
    dots[static_cast<std::size_t>(id)]->setEnabled(value);
}
