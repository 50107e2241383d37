#pragma once

#include <string>

// The challenge screens' sounds, played through the sound player when there is one.
class ChallengeSounds {
public:
    static void Play(const std::string& clip);
};
