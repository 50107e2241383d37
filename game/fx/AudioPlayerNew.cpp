#include "game/fx/AudioPlayerNew.h"

#include "engine/core/Log.h"

AudioPlayerNew& AudioPlayerNew::instance() {
    static AudioPlayerNew player;
    return player;
}

void AudioPlayerNew::PlayMusic(const std::string& name, float) {
    music_ = name;
    engine::Log::debug("music: " + name);
}

void AudioPlayerNew::PlayMusic(const std::string& name, float, float, float fadeupTime) {
    PlayMusic(name, fadeupTime);
}

void AudioPlayerNew::PlaySound(const std::string& name, bool) {
    sounds_.push_back(name);
    engine::Log::debug("sound: " + name);
}

void AudioPlayerNew::PlaySound(const std::string& name, float, float, float) {
    PlaySound(name, true);
}
