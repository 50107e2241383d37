/*
 * Declares a popup whose labels are assigned through its fields and whose amounts are kept current
 * by subscriptions to the profile.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class UILabel;
} // namespace engine

class HelmetPopupBase : public UIBaseScreenNew {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::UILabel> popupTitle, helmetDescription1, helmetDescription2, coinsLabel, gemsLabel,
        helmetAmountLabel, getLbl, adLbl;
};

// "HelmetPopupNew": what a hoverboard does, with the player's coins, keys and boards.
class HelmetPopupNew : public HelmetPopupBase {
    ENGINE_COMPONENT(HelmetPopupNew)
    static constexpr const char* kName = "HelmetPopupNew";

    void onEnable() override;
    void onDisable() override;
    void Show() override;
    void Hide() override;

    void UpdateCoinsUI();
    void UpdateGemsUI();
    void UpdateLabels();

private:
    // Filled in onEnable and reset in onDisable; coins, keys and owned boards each have their own.
    engine::Subscription _coins, _keys, _powerups;
};
