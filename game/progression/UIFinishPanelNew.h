#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "game/progression/PrizeEntryNew.h"
#include "game/progression/UIChestRewardNew.h"

#include <vector>

// All of a chest's prizes laid out at once, on anchor points by their number. Kept in the
// opening popup, out of sight; the card-by-card opening does not bring it up.
class UIFinishPanelNew : public engine::Component {
    ENGINE_COMPONENT(UIFinishPanelNew)
public:
    static constexpr const char* kShowSound = "show_reward";
    static constexpr float kHiddenY = 3000;

    void fields(engine::FieldVisitor& v) override;

    void InitUIChestRewards(const std::vector<PrizeEntryNew>& prizes);
    void Show();
    void Hide();
    // The anchor card j of `count` takes; -1 when the anchors do not reach it.
    static int AnchorFor(int j, int count);

    std::vector<engine::Ref<UIChestRewardNew>> uiChestRewards;
    std::vector<engine::Ref<engine::GameObject>> points;
    engine::Ref<engine::UILabel> okLabel;
    engine::Ref<engine::Animation> animation;
};
