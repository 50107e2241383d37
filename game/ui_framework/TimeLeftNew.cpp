/*
 * Registers the TimeLeftNew component and passes four of its fields to the visitor under their own
 * names.
 */
#include "game/ui_framework/TimeLeftNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"

ENGINE_REGISTER_COMPONENT(TimeLeftNew);

void TimeLeftBase::fields(engine::FieldVisitor& v) {
    v("time", time);
    v("frontLbl", frontLbl);
    v("timeLbl", timeLbl);
    v("timeLeft", timeLeft);
}
