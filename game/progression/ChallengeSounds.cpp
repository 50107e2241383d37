/*
 * Plays the named clip, or does nothing while no sound player exists.
 */
#include "game/progression/ChallengeSounds.h"

#include "game/fx/AudioPlayerNew.h"

void ChallengeSounds::Play(const std::string& clip) {
    if (AudioPlayerNew* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound(clip, true);
    }
}
