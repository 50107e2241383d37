/*
 * The default routine of a state waits one frame and then ends.
 */
#include "game/run/CharacterStateNew.h"

engine::Routine CharacterStateNew::Begin() {
    co_await engine::nextFrame();
}
