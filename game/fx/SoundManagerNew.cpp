/*
 * Runs two kinds of sound: a pool of one-shot players, made in awake, and the loop components
 * found among the children. One-shots go through PlayAudioClip, which asks ChoosePlayer for a
 * player and runs its Play routine on this component. Loops take two steps: SetLoopState picks one
 * and BackgroundSoundChange then stops or plays it.
 */
#include "game/fx/SoundManagerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(SoundManagerNew);

namespace {
engine::Ref<SoundManagerNew>& slot() {
    static engine::Ref<SoundManagerNew> s;
    return s;
}

template <class T> engine::Ref<T> firstChild(const engine::GameObject& root) {
    return engine::Ref<T>(root.getComponentInChildren<T>(true));
}
} // namespace

SoundManagerNew* SoundManagerNew::Instance() {
    return slot().get();
}

void SoundManagerNew::awake() {
    // A second manager destroys itself before making players, so the first keeps the slot that
    // Instance() returns.
    if (slot() && slot().get() != this) {
        engine::Engine::current().destroy(*this);
        return;
    }
    slot() = engine::Ref<SoundManagerNew>(this);
    for (int i = 0; i < initialCapacity; ++i) {
        auto& child = engine::Engine::current().createObject(SoundInfoNew::kEmpty, &gameObject());
        _soundList.push_back(std::make_unique<SoundInfoNew>(*this, child));
    }
    ingame = firstChild<IngameLoopNew>(gameObject());
    topmenu = firstChild<TopMenuLoopNew>(gameObject());
    chestShow = firstChild<ChestShowSoundNew>(gameObject());
    flyback = firstChild<FlybackLoopNew>(gameObject());
    start = firstChild<StartSoundNew>(gameObject());
    magnet = firstChild<MagnetLoopNew>(gameObject());
    unlock = firstChild<UnlockSoundNew>(gameObject());
    chestOpen = firstChild<ChestOpenSoundNew>(gameObject());
    revive = firstChild<ReviveLoopNew>(gameObject());
    currentSound = nullptr;
}

void SoundManagerNew::onDestroy() {
    // A rejected duplicate must not clear the first manager's slot when it is destroyed.
    if (slot().get() == this) {
        slot().reset();
    }
}

SoundLoopNew* SoundManagerNew::loopOf(LoopTypeNew type) const {
    switch (type) {
    case LoopTypeNew::flypack:
        return flyback.get();
    case LoopTypeNew::magnet:
        return magnet.get();
    case LoopTypeNew::revive:
        return revive.get();
    case LoopTypeNew::unlock:
        return unlock.get();
    case LoopTypeNew::start:
        return start.get();
    case LoopTypeNew::chestopen:
        return chestOpen.get();
    case LoopTypeNew::chestshow:
        return chestShow.get();
    case LoopTypeNew::ingame:
        return ingame.get();
    case LoopTypeNew::topmenu:
        return topmenu.get();
    default:
        // A type without a case leaves the current loop selected.
        return currentSound;
    }
}

void SoundManagerNew::SetLoopState(LoopTypeNew type) {
    // Only the selection changes: a loop already playing is not stopped here, so call
    // BackgroundSoundChange(true) before switching if it should fall silent.
    currentSound = loopOf(type);
}

void SoundManagerNew::BackgroundSoundChange(bool stop) {
    if (!currentSound) {
        return;
    }
    stop ? currentSound->Stop() : currentSound->Play();
}

SoundInfoNew* SoundManagerNew::ChoosePlayer(std::string_view clipName) {
    SoundInfoNew* empty = nullptr;
    SoundInfoNew* last = nullptr;
    // Free players are ranked: one that last played this clip, then the first unused one, then the
    // last free one. With players named coin (busy), jump and empty, asking for jump gives the
    // second and asking for coin gives the third.
    for (auto& player : _soundList) {
        if (!player->available) {
            continue;
        }
        if (player->_name == clipName) {
            return player.get();
        }
        if (!empty && player->_name == SoundInfoNew::kEmpty) {
            empty = player.get();
        }
        last = player.get();
    }
    if (empty || last) {
        return empty ? empty : last;
    }
    // With every player busy the first is handed out anyway; null comes back only from an empty
    // pool.
    return _soundList.empty() ? nullptr : _soundList.front().get();
}

SoundInfoNew* SoundManagerNew::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip,
                                             SoundInfoNew::Ranges ranges, glm::vec3 position) {
    if (!clip) {
        return nullptr;
    }
    SoundInfoNew* player = ChoosePlayer(clip->name());
    if (!player) {
        return nullptr;
    }
    if (player->_name == clip->name()) {
        startRoutine(player->Play(ranges, position));
    } else {
        startRoutine(player->Play(clip, ranges, position));
    }
    return player;
}

SoundInfoNew* SoundManagerNew::PlayAudioClip(const AudioClipInfoNew& record) {
    auto clip = record.Clip();
    if (!clip) {
        return nullptr;
    }
    return PlayAudioClip(
        clip, {record.Rollof, record.minVolume, record.maxVolume, record.minPitch, record.maxPitch},
        transform().position());
}

void SoundManagerNew::removeSound(const SoundInfoNew* sound) {
    // Erasing the entry deletes the player, so the caller's pointer is dead after this.
    std::erase_if(_soundList, [sound](const auto& p) { return p.get() == sound; });
}
