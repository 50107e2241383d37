/*
 * Converts a sprite's pixel rectangle in its atlas to fractions of the atlas size and writes them
 * to the sprite's material, once at start.
 */
#include "game/fx/FlowLightForSpriteNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "game/fx/ShadersNew.h"

ENGINE_REGISTER_COMPONENT(FlowLightForSpriteNew);

void FlowLightForSpriteNew::start() {
    auto* sprite = gameObject().getComponent<engine::UISprite>();
    // An EffectFlowLightForTexNew on the same sprite installs a material copy in its awake, and
    // the values must go to that copy.
    const std::shared_ptr<engine::Material> material = sprite ? sprite->material() : nullptr;
    const engine::UIAtlas* atlas = sprite ? sprite->atlas() : nullptr;
    const engine::UISpriteData* data = sprite ? sprite->spriteData() : nullptr;
    if (!material || !atlas || !data || !atlas->image()) {
        return;
    }
    const float w = static_cast<float>(atlas->image()->width());
    const float h = static_cast<float>(atlas->image()->height());
    if (w <= 0 || h <= 0) {
        return;
    }
    const auto& ids = ShadersNew::Instance();
    // In a 256 by 256 atlas, a sprite 64 wide and 64 high at y 32 gets a width rate of 0.25 and a
    // vertical offset of (256 - 32 - 64) / 256 = 0.625.
    material->setFloat(ids.WidthRate, static_cast<float>(data->width) / w);
    material->setFloat(ids.HeightRate, static_cast<float>(data->height) / h);
    material->setFloat(ids.OffsetXRate, static_cast<float>(data->x) / w);
    // The atlas counts y from the top; the shader from the bottom.
    material->setFloat(ids.OffsetYRate,
                       (h - static_cast<float>(data->y) - static_cast<float>(data->height)) / h);
}
