/*
 * Keeps one slot for each active power-up and lays the slots out afresh in every update. The list
 * from GameStatsNew is walked from its end, so the last entry takes slot 0, and missing slots are
 * made on the way. A slot's number fixes its side for good, while its row follows the list index
 * it shows. Slots beyond the list's length stay in the vector, emptied, moved off screen and
 * inactive, until the list grows again.
 */
#include "game/screens/UIPowerupHandlerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/UIPowerupHelperNew.h"
#include "game/screens/UISideAnchorNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIPowerupHandlerNew);

void UIPowerupHandlerBase::fields(engine::FieldVisitor& v) {
    v("PowerupPrefab", PowerupPrefab);
    v("_bottomOffset", _bottomOffset);
    v("_screenOffset", _screenOffset);
    v("_offScreenPosition", _offScreenPosition);
}

// Two list entries share a row. With the default offsets, the gap is 26 / 4 = 6 in whole numbers,
// so row 0 sits at 6 + 5 = 11, and with icons 60 high row 1 sits at 60 + 12 + 5 = 77. On the right
// x is negative, reaching inward from the corner.
glm::vec3 UIPowerupHandlerNew::SlotPosition(bool right, int i, int halfIcon, int sliderWidth,
                                            int iconHeight) const {
    const int r = i / 2;
    const float x = right ? -static_cast<float>(sliderWidth + _screenOffset)
                          : static_cast<float>(_screenOffset + halfIcon);
    const int y = r * iconHeight + (_screenOffset / 4) * (r + 1) + _bottomOffset;
    return {x, static_cast<float>(y), 0};
}

// `k` must be the vector's current size, because the slot is appended and its side is taken from
// `k`.
UIPowerupHelperNew* UIPowerupHandlerNew::MakeSlot(std::size_t k) {
    engine::GameObject* made = engine::Engine::current().instantiate(PowerupPrefab.path(), &gameObject());
    UIPowerupHelperNew* slot = made ? made->getComponent<UIPowerupHelperNew>() : nullptr;
    if (!slot) {
        engine::Log::error("UIPowerupHandlerNew: the slot template " + PowerupPrefab.path() +
                           " has no UIPowerupHelperNew");
        return nullptr;
    }
    if (slot->container) {
        slot->container->transform().setLocalPosition(_offScreenPosition);
    }
    if (slot->anchor) {
        slot->anchor->side =
            k % 2 == 0 ? UISideAnchorNew::Side::BottomLeft : UISideAnchorNew::Side::BottomRight;
        const auto* ui = UIScreenControllerNew::Instance();
        const bool notch = ui && ui->curDeviceType == UIScreenControllerNew::DeviceType::iPhoneX;
        slot->anchor->pixelOffset = {0, notch ? kNotchOffset : 0};
    }
    _powerupSlots.emplace_back(slot);
    return slot;
}

void UIPowerupHandlerNew::update() {
    const auto& powerups = GameStatsNew::Instance().GetActivePowerups();
    const std::size_t n = powerups.size();
    for (std::size_t i = n; i-- > 0;) {
        // With three entries, index 2 goes to slot 0 on the left in row 1, index 1 to slot 1 on
        // the right in row 0, and index 0 to slot 2 on the left in row 0.
        const std::size_t k = n - 1 - i;
        while (_powerupSlots.size() <= k) {
            if (!MakeSlot(_powerupSlots.size())) {
                return;
            }
        }
        UIPowerupHelperNew* slot = _powerupSlots[k].get();
        if (!slot) {
            continue;
        }
        slot->SetPowerupSlot(powerups[i]);
        if (!slot->gameObject().activeSelf()) {
            slot->gameObject().setActive(true);
        }
        const glm::vec3 p = SlotPosition(k % 2 == 1, static_cast<int>(i), slot->getHalfIconBGWidth(),
                                         slot->getSliderWidth(), slot->getSliderHeight());
        slot->setContainerPosition(p.x, p.y, p.z);
    }
    for (std::size_t k = n; k < _powerupSlots.size(); ++k) {
        UIPowerupHelperNew* slot = _powerupSlots[k].get();
        if (slot && slot->gameObject().activeSelf()) {
            slot->HidePowerupSlot();
            slot->setContainerPosition(_offScreenPosition.x, _offScreenPosition.y, _offScreenPosition.z);
            slot->gameObject().setActive(false);
        }
    }
}
