/*
 * Registers the chest-open jingle as a component; JingleSoundNew supplies the behaviour.
 */
#include "game/fx/ChestOpenSoundNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ChestOpenSoundNew);
