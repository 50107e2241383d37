#include "game/ui_framework/CoinKeyTopBox.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CoinKeyTopBox);
