#pragma once

#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <string>
#include <vector>

namespace engine {
class UILabel;
class UIProgressBar;
class UISprite;
} // namespace engine

// The tip that introduces player levels: the current level, its multiplier in digit
// sprites, and the experience the next level needs, the bar starting empty.
class NewLevelVersionTipNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(NewLevelVersionTipNew)

    static constexpr const char* kName = "NewLevelVersionTip";

    void fields(engine::FieldVisitor& v) override;
    void Show() override;
    void RefreshHeadUI() {}

    // The experience the tip names for the next level: c × (level − 1) + 8, counting no
    // levels below 2.
    static float NeededExp(int level, float coefficient);
    // A float as the game prints it: whole values without decimals.
    static std::string FloatText(float value);

    std::vector<engine::Ref<engine::UISprite>> scoreMultiple;
    engine::Ref<engine::UILabel> scoreMulite;
    engine::Ref<engine::UILabel> levelLabel;
    engine::Ref<engine::UILabel> titleLabel;
    engine::Ref<engine::UILabel> expLabel;
    engine::Ref<engine::UILabel> expPlanLabel;
    engine::Ref<engine::UIProgressBar> expSlider;
};
