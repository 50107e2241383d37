#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/ui_framework/AbsRecycleItemNew.h"

// One pooled copy of a sound's source: taking it plays the copy, giving it back stops it.
class AudioRecycleItemNew : public AbsRecycleItemNew {
public:
    explicit AudioRecycleItemNew(engine::Ref<engine::AudioSource> source) : audio(std::move(source)) {}

    void Retain() override;
    void Release() override;
    bool IsUsing() const override { return isUsing; }

    engine::Ref<engine::AudioSource> audio;
    bool isUsing = false;
};
