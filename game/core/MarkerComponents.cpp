// Registers the small marker and forwarder components, which have no code of their own.
#include "engine/core/ComponentRegistry.h"
#include "game/core/FlagObjectNew.h"
#include "game/core/LaunchAdpterNew.h"
#include "game/core/OnTriggerObjectNew.h"
#include "game/core/OverlayIndexNew.h"
#include "game/core/VisibleObjectNew.h"

ENGINE_REGISTER_COMPONENT(OnTriggerObjectNew);
ENGINE_REGISTER_COMPONENT(VisibleObjectNew);
ENGINE_REGISTER_COMPONENT(OverlayIndexNew);
ENGINE_REGISTER_COMPONENT(FlagObjectNew);
ENGINE_REGISTER_COMPONENT(LaunchAdpterNew);
