#include "game/progression/OnLineRewardHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIAtlas.h"

ENGINE_REGISTER_COMPONENT(OnLineRewardHelperNew);

void OnLineRewardHelperNew::SetIcomAndNumber(const std::string& sprite, int amount) {
    if (icon) {
        for (const auto& name : atlases) {
            auto atlas = engine::UIAtlas::find(name);
            if (atlas && atlas->sprite(sprite)) {
                icon->setAtlas(atlas);
                break;
            }
        }
        icon->setSpriteName(sprite);
    }
    if (number) {
        number->setText("x" + std::to_string(amount));
    }
}
