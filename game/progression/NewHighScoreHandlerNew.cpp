/*
 * Registers the panel component and hands its animation, labels and head textures to the field
 * visitor. Each string is the key the visitor sees, so a renamed member can keep its key.
 */
#include "game/progression/NewHighScoreHandlerNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

ENGINE_REGISTER_COMPONENT(NewHighScoreHandlerNew);

void NewHighScoreHandlerNew::fields(engine::FieldVisitor& v) {
    v("anim", anim);
    v("title", title);
    v("playerHead", playerHead);
    v("passedHead", passedHead);
    v("playerName", playerName);
    v("playerScore", playerScore);
    v("playerRank", playerRank);
    v("passedName", passedName);
    v("passedScore", passedScore);
    v("passedRank", passedRank);
}
