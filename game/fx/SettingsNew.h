#pragma once

// The player's sound, music and vibration options, read once from the settings store.
class SettingsNew {
public:
    static SettingsNew& Instance();
    static void ResetForTests();
    // Once per process; later calls do nothing.
    void InitSetting();

    bool optionSound = true;
    bool optionMusic = true;
    bool optionVibrate = true;

private:
    bool initialised_ = false;
};
