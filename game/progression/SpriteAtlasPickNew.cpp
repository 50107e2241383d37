/*
 * Tries the atlases in list order, so an earlier one wins when several hold the sprite, and sets
 * the name in either case.
 */
#include "game/progression/SpriteAtlasPickNew.h"

#include "engine/ui/UIAtlas.h"

void SpriteAtlasPickNew::Apply(engine::UISprite& sprite, const std::vector<std::string>& atlases,
                               const std::string& name) {
    for (const auto& atlasName : atlases) {
        auto atlas = engine::UIAtlas::find(atlasName);
        if (atlas && atlas->sprite(name)) {
            sprite.setAtlas(atlas);
            break;
        }
    }
    sprite.setSpriteName(name);
}
