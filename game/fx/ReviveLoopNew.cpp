#include "game/fx/ReviveLoopNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ReviveLoopNew);
