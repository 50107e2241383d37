/*
 * Swaps the background loop's clip for the menu's on Play() and puts it back on Stop(), holding no
 * playback state itself.
 */
#include "game/fx/TopMenuLoopNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/fx/IngameLoopNew.h"
#include "game/fx/SoundManagerNew.h"

ENGINE_REGISTER_COMPONENT(TopMenuLoopNew);

namespace {
// Null when the manager or its loop is missing; Play() and Stop() then do nothing.
IngameLoopNew* background() {
    SoundManagerNew* manager = SoundManagerNew::Instance();
    return manager ? manager->ingame.get() : nullptr;
}
} // namespace

void TopMenuLoopNew::Play() {
    if (IngameLoopNew* loop = background()) {
        loop->ChangeAudioClip(topmenuLoopPath.empty() ? nullptr : engine::AudioClip::load(topmenuLoopPath));
    }
}

void TopMenuLoopNew::Stop() {
    if (IngameLoopNew* loop = background()) {
        loop->ResetAudioClip();
    }
}
