/*
 * Registers the leaderboard row as a component and hands its sprite names and widget references to
 * the engine's field visitor under fixed string keys.
 */
#include "game/progression/TopRunCellNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

ENGINE_REGISTER_COMPONENT(TopRunCellNew);

// topRunner and topRunInfo are left out, so a visitor does not reach them.
void TopRunCellNew::fields(engine::FieldVisitor& v) {
    v("goldSpriteName", goldSpriteName);
    v("silverSpriteName", silverSpriteName);
    v("bronzeSpriteName", bronzeSpriteName);
    v("rankSprite", rankSprite);
    v("rankLabel", rankLabel);
    v("fillSprite", fillSprite);
    v("avatarSprite", avatarSprite);
    v("headTexture", headTexture);
    v("vipTip", vipTip);
    v("countrySprite", countrySprite);
    v("levelLabel", levelLabel);
    v("nameLabel", nameLabel);
    v("scoreLabel", scoreLabel);
}
