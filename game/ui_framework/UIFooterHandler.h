#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/ui_framework/FootItemNew.h"

#include <vector>

namespace engine {
class UISprite;
}

// The footer bar of the menu screens: marks the button of the current screen and shows
// a bobbing badge where something can be bought.
class UIFooterHandler : public engine::Component {
    ENGINE_COMPONENT(UIFooterHandler)

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    // 1 selects the character button, 2 the upgrade button.
    void OnButtonClick(int selected);
    void InitButtonType();
    void UpdateTips();

    FootItemNew character;
    FootItemNew upgrade;
    // [0] the character badge, [1] the upgrade badge.
    std::vector<engine::Ref<engine::UISprite>> tips;

    static constexpr int kCharacterButton = 1;
    static constexpr int kUpgradeButton = 2;
    static constexpr float kBobHeight = 8.0f;
    static constexpr float kBobSeconds = 0.4f;

private:
    engine::Routine startBobbing();
    void showTip(std::size_t index, bool shown);
    engine::EventHandle purchaseHandle_ = 0;
};
