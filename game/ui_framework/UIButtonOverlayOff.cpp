/*
 * Registers a component that only carries a button kind.
 */
#include "game/ui_framework/UIButtonOverlayOff.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIButtonOverlayOff);
