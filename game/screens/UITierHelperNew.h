#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/PropTypeNew.h"

#include <string>
#include <vector>

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

// The tier bar of an upgrade row: one slot per tier above the base, blue up to the tier
// reached, a green marker with the duration on the reached tier, all green at the top.
class UITierHelperNew : public engine::Component {
    ENGINE_COMPONENT(UITierHelperNew)

    static constexpr float TIER_WIDTH = 60;
    static constexpr float TIER_HEIGHT = 18;
    static constexpr float TIER_SPACE = 6.57f;
    static constexpr int kTopTier = 6;

    void fields(engine::FieldVisitor& v) override;

    void SetupTiers(PropTypeNew type);
    engine::UISprite* CreateTiers(int index, const std::string& spriteName, int depth);
    void SetTimeLabelPos(int index, float duration);
    void ResetTiers();
    void Upgrade();
    void PlayUpgradeAnim();
    engine::Routine PlayUpdate();

    engine::Ref<engine::UILabel> timeLabel;
    std::string blueSlot = "prop_blueLvBg";
    std::string bgSlot = "prop_lvBg";
    std::string greenSlot = "prop_greenLvBg";
    std::string atlas = "Main";
    int cacheLv = 0;
    PropTypeNew type = PropTypeNew::_notset;
    std::vector<engine::Ref<engine::UISprite>> activeSlots;
    std::vector<engine::Ref<engine::UISprite>> bgSlots;
    engine::Ref<engine::UISprite> greenMarker;

private:
    float durationAt(int tier) const;
    bool setUp_ = false;
};
