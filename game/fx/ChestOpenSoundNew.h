/*
 * Adapts the common jingle to chest opening by naming its clip field.
 */
#pragma once

#include "game/fx/JingleSoundNew.h"

// The chest-open jingle.
class ChestOpenSoundNew : public JingleSoundNew {
    ENGINE_COMPONENT(ChestOpenSoundNew)

protected:
    const char* clipField() const override { return "chestOpenSound"; }
};
