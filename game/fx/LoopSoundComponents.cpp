// Registration of the loop-sound components, so scenes can place them by name.
#include "engine/core/ComponentRegistry.h"
#include "game/fx/FlybackLoopNew.h"
#include "game/fx/JingleSoundsNew.h"
#include "game/fx/MagnetLoopNew.h"
#include "game/fx/TopMenuLoopNew.h"

ENGINE_REGISTER_COMPONENT(StartSoundNew);
ENGINE_REGISTER_COMPONENT(ReviveLoopNew);
ENGINE_REGISTER_COMPONENT(UnlockSoundNew);
ENGINE_REGISTER_COMPONENT(ChestOpenSoundNew);
ENGINE_REGISTER_COMPONENT(ChestShowSoundNew);
ENGINE_REGISTER_COMPONENT(FlybackLoopNew);
ENGINE_REGISTER_COMPONENT(MagnetLoopNew);
ENGINE_REGISTER_COMPONENT(TopMenuLoopNew);
