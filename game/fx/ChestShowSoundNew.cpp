/*
 * Registers the chest-show jingle as a component; JingleSoundNew supplies the behaviour.
 */
#include "game/fx/ChestShowSoundNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ChestShowSoundNew);
