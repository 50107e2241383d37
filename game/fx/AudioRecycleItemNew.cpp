/*
 * Plays or stops the copy's source; the in-use mark changes even without one.
 */
#include "game/fx/AudioRecycleItemNew.h"

void AudioRecycleItemNew::Retain() {
    if (audio) {
        audio->play();
    }
    isUsing = true;
}

void AudioRecycleItemNew::Release() {
    if (audio) {
        audio->stop();
    }
    isUsing = false;
}
