/*
 * Registers the reward widget as a component and gives the field visitor its two references by
 * name.
 */
#include "game/progression/RewardUINew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

ENGINE_REGISTER_COMPONENT(RewardUINew);

void RewardUINew::fields(engine::FieldVisitor& v) {
    v("count", count);
    v("icon", icon);
}
