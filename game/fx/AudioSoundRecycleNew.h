#pragma once

#include "game/fx/AudioRecycleItemNew.h"
#include "game/ui_framework/AbsRecycleNew.h"

// The copies of one sound that overlapping one-shots (coins, lane changes) play on. The
// template is the sound's own source object, so every copy has its clip, volume and loop.
class AudioSoundRecycleNew : public AbsRecycleNew<AudioRecycleItemNew> {
    ENGINE_COMPONENT(AudioSoundRecycleNew)

    // Fills the pool in this frame: the first coins of a run must not pay for copies.
    void WarmUp() override;
    std::unique_ptr<AudioRecycleItemNew> NewRecycleItem(engine::GameObject& newGo) override;
    void Stop();
    void Pause();
};
