/*
 * Registers the pool component; its own methods are defined in the header.
 */
#include "game/ui_framework/ScrollCellPoolNew.h"

ENGINE_REGISTER_COMPONENT(ScrollCellPoolNew);
