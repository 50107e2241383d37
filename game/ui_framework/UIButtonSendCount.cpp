/*
 * Registers a data-only component whose IdString starts with two empty entries.
 */
#include "game/ui_framework/UIButtonSendCount.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIButtonSendCount);
