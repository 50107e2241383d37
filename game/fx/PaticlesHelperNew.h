#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

// Plays or stops together every particle system under its object that was active when
// the object was made.
class PaticlesHelperNew : public engine::Component {
    ENGINE_COMPONENT(PaticlesHelperNew)

    void awake() override;
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }

    std::vector<engine::Ref<engine::ParticleSystem>> particles;

private:
    bool playing_ = false;
};
