/*
 * Registers the component; its behaviour comes from its class and base.
 */
#include "game/fx/UnlockSoundNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UnlockSoundNew);
