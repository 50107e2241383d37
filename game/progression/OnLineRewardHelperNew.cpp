/*
 * Fills one reward cell, looking the icon up in the cell's own atlases and writing an amount of
 * 250 as x250; an unset part is skipped.
 */
#include "game/progression/OnLineRewardHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/progression/SpriteAtlasPickNew.h"

ENGINE_REGISTER_COMPONENT(OnLineRewardHelperNew);

void OnLineRewardHelperNew::SetIcomAndNumber(const std::string& sprite, int amount) {
    if (icon) {
        SpriteAtlasPickNew::Apply(*icon, atlases, sprite);
    }
    if (number) {
        number->setText("x" + std::to_string(amount));
    }
}
