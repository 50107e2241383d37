/*
 * Specialises the shared jingle by naming the field for its clip.
 */
#pragma once

#include "game/fx/JingleSoundNew.h"

// The unlock jingle.
class UnlockSoundNew : public JingleSoundNew {
    ENGINE_COMPONENT(UnlockSoundNew)

protected:
    const char* clipField() const override { return "unlockSound"; }
};
