#include "game/fx/StartSoundNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(StartSoundNew);
