/*
 * Fills the pool with copies of the template and applies stop and pause to all of them, taken or
 * not. Each copy made in WarmUp is routed to the sound group.
 */
#include "game/fx/AudioSoundRecycleNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/fx/AudioMixerController.h"

ENGINE_REGISTER_COMPONENT(AudioSoundRecycleNew);

void AudioSoundRecycleNew::WarmUp() {
    while (static_cast<int>(recycleItems.size()) < max && origGo) {
        AudioRecycleItemNew* item = makeItem(&gameObject(), false);
        if (!item) {
            // Leaving here keeps a failed copy from repeating the loop without end, since the
            // count would not grow.
            return;
        }
        if (auto* mixer = AudioMixerController::Instance()) {
            mixer->AddSoundGroup(item->audio.get());
        }
    }
}

std::unique_ptr<AudioRecycleItemNew> AudioSoundRecycleNew::NewRecycleItem(engine::GameObject& newGo) {
    // A copy without a source gives an item with empty audio, hence the tests in Stop and Pause.
    auto* source = newGo.getComponent<engine::AudioSource>();
    return std::make_unique<AudioRecycleItemNew>(engine::Ref<engine::AudioSource>(source));
}

void AudioSoundRecycleNew::Stop() {
    for (auto& item : recycleItems) {
        if (item->audio) {
            item->audio->stop();
        }
    }
}

void AudioSoundRecycleNew::Pause() {
    for (auto& item : recycleItems) {
        if (item->audio) {
            item->audio->pause();
        }
    }
}
