/*
 * Holds the option switches in one object made on first use, and passes sound and music changes on
 * to the audio mixer. InitSetting loads the saved switches through the same setters a click uses,
 * so loading also applies them.
 */
#include "game/fx/SettingsNew.h"

#include "engine/audio/AudioListener.h"
#include "engine/io/SettingsStore.h"
#include "game/fx/AudioMixerController.h"

#include <memory>

namespace {
std::unique_ptr<SettingsNew>& slot() {
    static std::unique_ptr<SettingsNew> s;
    return s;
}

void store(const char* key, bool on) {
    engine::SettingsStore::instance().setInt(key, on ? 1 : 0);
}
} // namespace

SettingsNew& SettingsNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<SettingsNew>();
    }
    return *slot();
}

void SettingsNew::ResetForTests() {
    // The next Instance() builds a fresh object with bInit false; references taken earlier are
    // left dangling.
    slot().reset();
}

void SettingsNew::InitSetting() {
    if (bInit) {
        return;
    }
    bInit = true;
    engine::AudioListener::setVolume(1);
    auto& settings = engine::SettingsStore::instance();
    // A missing key reads as 1, so the switch starts on, and the setter writes that 1 to the
    // store.
    OptionSound(settings.getInt("OPTION_SOUND", 1) != 0);
    OptionMusic(settings.getInt("OPTION_MUSIC", 1) != 0);
    OptionVibrate(settings.getInt("OPTION_VIBRATE", 1) != 0);
}

void SettingsNew::OptionSound(bool on) {
    _optionSound = on;
    // Without a mixer the value is still kept and saved.
    if (auto* mixer = AudioMixerController::Instance()) {
        mixer->SetSoundVolume(on);
    }
    store("OPTION_SOUND", on);
}

void SettingsNew::OptionMusic(bool on) {
    _optionMusic = on;
    if (auto* mixer = AudioMixerController::Instance()) {
        mixer->SetMusicVolume(on);
    }
    store("OPTION_MUSIC", on);
}

void SettingsNew::OptionVibrate(bool on) {
    _optionVibrate = on;
    store("OPTION_VIBRATE", on);
}

void SettingsNew::Languge(const std::string& language) {
    _languge = language;
    engine::SettingsStore::instance().setString("OPTION_LANGUAGE", language);
}
