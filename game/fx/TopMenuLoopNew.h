#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/fx/SoundLoopNew.h"

#include <memory>
#include <string>

// The menu's loop: not a source of its own but a clip the background loop switches to.
class TopMenuLoopNew : public engine::Component, public SoundLoopNew {
    ENGINE_COMPONENT(TopMenuLoopNew)
    void fields(engine::FieldVisitor& v) override { v("topmenuLoop", topmenuLoopPath); }
    void Play() override;
    void Stop() override;

    std::string topmenuLoopPath;
};
