#include "game/fx/SettingsNew.h"

#include "engine/audio/AudioListener.h"
#include "engine/io/SettingsStore.h"

#include <memory>

namespace {
std::unique_ptr<SettingsNew>& slot() {
    static std::unique_ptr<SettingsNew> s;
    return s;
}
} // namespace

SettingsNew& SettingsNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<SettingsNew>();
    }
    return *slot();
}

void SettingsNew::ResetForTests() {
    slot().reset();
}

void SettingsNew::InitSetting() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::AudioListener::setVolume(1);
    auto& store = engine::SettingsStore::instance();
    optionSound = store.getInt("OPTION_SOUND", 1) != 0;
    optionMusic = store.getInt("OPTION_MUSIC", 1) != 0;
    optionVibrate = store.getInt("OPTION_VIBRATE", 1) != 0;
}
