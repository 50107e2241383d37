#pragma once

#include <string>
#include <vector>

// The sound player as the run and the track call it. Until the audio subsystem is in,
// it notes what it was asked to play so that nothing is lost and tests can see it.
class AudioPlayerNew {
public:
    static AudioPlayerNew& instance();

    void PlayMusic(const std::string& name, float fadeupTime);
    void PlayMusic(const std::string& name, float fadeDownTime, float pauseTime, float fadeupTime);
    void PlaySound(const std::string& name, bool restart);
    void PlaySound(const std::string& name, float fadeDownTime, float pauseTime, float fadeupTime);

    const std::string& currentMusic() const { return music_; }
    const std::vector<std::string>& playedSounds() const { return sounds_; }
    void clear() {
        music_.clear();
        sounds_.clear();
    }

private:
    std::string music_;
    std::vector<std::string> sounds_;
};
