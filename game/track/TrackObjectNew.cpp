/*
 * Registers the component with the engine; its behaviour is inline in the header.
 */
#include "game/track/TrackObjectNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TrackObjectNew);
