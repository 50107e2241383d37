#pragma once

#include "game/fx/JingleSoundNew.h"

// The jingle of a chest being shown.
class ChestShowSoundNew : public JingleSoundNew {
    ENGINE_COMPONENT(ChestShowSoundNew)

protected:
    const char* clipField() const override { return "chestShowSound"; }
};
