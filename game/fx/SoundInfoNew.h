#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

class SoundManagerNew;

// One reusable one-shot player of the sound manager: a child object with its own source,
// named after the clip it last played ("empty" before the first).
class SoundInfoNew {
public:
    struct Ranges {
        engine::AudioRolloffMode rolloff = engine::AudioRolloffMode::Linear;
        float minVolume = 0.5f, maxVolume = 0.7f, minPitch = 0.8f, maxPitch = 1.1f;
    };
    static constexpr const char* kEmpty = "empty";

    SoundInfoNew(SoundManagerNew& manager, engine::GameObject& object);
    ~SoundInfoNew() { *alive_ = false; }
    SoundInfoNew(const SoundInfoNew&) = delete;
    SoundInfoNew& operator=(const SoundInfoNew&) = delete;

    engine::Routine Play(std::shared_ptr<engine::AudioClip> clip, Ranges ranges, glm::vec3 position);
    engine::Routine Play(Ranges ranges, glm::vec3 position);
    void DestroySelf();

    engine::Ref<SoundManagerNew> _manager;
    std::string _name = kEmpty;
    engine::Ref<engine::AudioSource> audioSource;
    bool available = true;
    engine::Ref<engine::GameObject> gameObject;
    bool destroyAfterPlay = false;

private:
    // Seen by a play still waiting when the manager drops this player.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
