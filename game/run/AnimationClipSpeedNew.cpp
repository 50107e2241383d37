/*
 * Registers the component, whose one field is visited in the header.
 */
#include "game/run/AnimationClipSpeedNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AnimationClipSpeedNew);
