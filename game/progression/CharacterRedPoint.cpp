/*
 * Answers from the player's live record, so no state is kept here.
 */
#include "game/progression/CharacterRedPoint.h"

#include "game/core/PlayerInfoNew.h"

bool CharacterRedPoint::CheckHasRedPoint() {
    return PlayerInfoNew::Instance().CanUnlockCharacter();
}
