#pragma once

#include <string>

// The player's sound, music and vibration switches and chosen language, kept in the
// settings store. Sound and music are applied to the mixer's groups, never to single
// sources; each change is applied and saved at once.
class SettingsNew {
public:
    enum class SetType { Sound = 0, Music = 1, Vibrate = 2, Language = 3 };

    static SettingsNew& Instance();
    static void ResetForTests();
    // Once per process; later calls do nothing, even when the store has changed since.
    void InitSetting();

    bool OptionSound() const { return _optionSound; }
    void OptionSound(bool on);
    bool OptionMusic() const { return _optionMusic; }
    void OptionMusic(bool on);
    bool OptionVibrate() const { return _optionVibrate; }
    void OptionVibrate(bool on);
    const std::string& Languge() const { return _languge; }
    void Languge(const std::string& language);

private:
    bool bInit = false;
    bool _optionSound = true;
    bool _optionMusic = true;
    bool _optionVibrate = true;
    std::string _languge;
};
