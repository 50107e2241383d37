#pragma once

#include "engine/core/Component.h"
#include "game/core/ButtonTypeNew.h"

// The overlay of one of the game's buttons, with its colour scheme kind.
class UIButtonOverlayOff : public engine::Component {
    ENGINE_COMPONENT(UIButtonOverlayOff)
    using ButtonType = ButtonTypeNew;

    ButtonType buttonType = ButtonType::Custom;
};
