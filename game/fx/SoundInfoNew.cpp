/*
 * Plays a clip on a pooled source, with volume and pitch drawn at random from the given ranges.
 * Play marks the player busy, waits for the clip's length plus 0.1 seconds, then frees the player
 * or, with destroyAfterPlay, removes it and its object.
 */
#include "game/fx/SoundInfoNew.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/fx/SoundManagerNew.h"

SoundInfoNew::SoundInfoNew(SoundManagerNew& manager, engine::GameObject& object)
    : _manager(&manager), gameObject(&object) {
    auto* source = object.getComponent<engine::AudioSource>();
    if (!source) {
        source = &object.addComponent<engine::AudioSource>();
        source->playOnAwake = false;
    }
    audioSource = engine::Ref<engine::AudioSource>(source);
}

engine::Routine SoundInfoNew::Play(std::shared_ptr<engine::AudioClip> clip, Ranges ranges,
                                   glm::vec3 position) {
    // This overload is no coroutine: clip and name change at the call itself, and the returned
    // routine does the playing.
    if (audioSource && clip) {
        audioSource->setClip(clip);
        _name = clip->name();
        if (gameObject) {
            gameObject->setName(_name);
        }
    }
    return Play(ranges, position);
}

engine::Routine SoundInfoNew::Play(Ranges ranges, glm::vec3 position) {
    available = false;
    engine::Ref<engine::AudioSource> source = audioSource;
    // The manager can delete this player during the wait. The shared flag outlives it and must be
    // checked before a member is touched again.
    std::shared_ptr<bool> alive = alive_;
    // With nothing to play, the player goes straight back to the free ones.
    if (!source || !source->clip()) {
        available = true;
        co_return;
    }
    source->transform().setPosition(position);
    source->rolloffMode = ranges.rolloff;
    source->volume = engine::Random::range(ranges.minVolume, ranges.maxVolume);
    source->pitch = engine::Random::range(ranges.minPitch, ranges.maxPitch);
    source->play();
    co_await engine::seconds(source->clip()->length() + 0.1f);
    if (!*alive || !source) {
        co_return;
    }
    source->stop();
    if (destroyAfterPlay) {
        DestroySelf();
        co_return;
    }
    available = true;
}

void SoundInfoNew::DestroySelf() {
    engine::Ref<engine::GameObject> object = gameObject;
    if (_manager) {
        _manager->removeSound(this);
    }
    // `this` may be gone now: only the copies taken above are used.
    if (object) {
        engine::Engine::current().destroy(*object);
    }
}
