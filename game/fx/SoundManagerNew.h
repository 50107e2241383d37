/*
 * Offers two independent paths: loops are selected with SetLoopState and switched with
 * BackgroundSoundChange, while one-shots go out through PlayAudioClip and the player pool.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/fx/AudioClipInfoNew.h"
#include "game/fx/ChestOpenSoundNew.h"
#include "game/fx/ChestShowSoundNew.h"
#include "game/fx/FlybackLoopNew.h"
#include "game/fx/IngameLoopNew.h"
#include "game/fx/LoopTypeNew.h"
#include "game/fx/MagnetLoopNew.h"
#include "game/fx/ReviveLoopNew.h"
#include "game/fx/SoundInfoNew.h"
#include "game/fx/StartSoundNew.h"
#include "game/fx/TopMenuLoopNew.h"
#include "game/fx/UnlockSoundNew.h"

#include <memory>
#include <vector>

// The long-running sounds behind one switch: a loop component of each kind (found among
// its children), the background loop, and a few reusable one-shot players.
class SoundManagerNew : public engine::Component {
    ENGINE_COMPONENT(SoundManagerNew)

    static SoundManagerNew* Instance();

    void fields(engine::FieldVisitor& v) override { v("initialCapacity", initialCapacity); }
    void awake() override;
    void onDestroy() override;

    void SetLoopState(LoopTypeNew type);
    void BackgroundSoundChange(bool stop);
    // Null when there is no clip or no player. Otherwise the pool still owns the returned player,
    // and the pointer dies with its entry, for example when destroyAfterPlay removes it.
    SoundInfoNew* PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip, SoundInfoNew::Ranges ranges,
                                glm::vec3 position);
    SoundInfoNew* PlayAudioClip(const AudioClipInfoNew& record);
    void removeSound(const SoundInfoNew* sound);
    // The player PlayAudioClip would use for a clip of this name.
    SoundInfoNew* ChoosePlayer(std::string_view clipName);

    // Points at one of the loop components below without owning it; while it is null,
    // BackgroundSoundChange does nothing.
    SoundLoopNew* currentSound = nullptr;
    // Held by pointer so that players keep their address when other entries are removed; running
    // routines and callers rely on it.
    std::vector<std::unique_ptr<SoundInfoNew>> _soundList;
    engine::Ref<IngameLoopNew> ingame;
    // Read once in awake; a later change adds no players.
    int initialCapacity = 5;
    engine::Ref<TopMenuLoopNew> topmenu;
    int maxCapacity = 50;
    engine::Ref<ChestShowSoundNew> chestShow;
    engine::Ref<FlybackLoopNew> flyback;
    engine::Ref<StartSoundNew> start;
    engine::Ref<MagnetLoopNew> magnet;
    engine::Ref<UnlockSoundNew> unlock;
    engine::Ref<ChestOpenSoundNew> chestOpen;
    engine::Ref<ReviveLoopNew> revive;

private:
    SoundLoopNew* loopOf(LoopTypeNew type) const;
};
