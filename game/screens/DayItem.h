#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/DailyLandingAwardNew.h"

#include <optional>

namespace engine {
class GameObject;
class UILabel;
class UISprite;
} // namespace engine

// One day of the sign-in popup: its number, award, and whether it is past (ticked and
// masked), today (selected) or still to come.
class DayItem : public engine::Component {
    ENGINE_COMPONENT(DayItem)

    void fields(engine::FieldVisitor& v) override;

    void Init(int dayId);
    void Refresh(bool isTodaySignIn, int consecutiveDays);
    void SetLabelOutLine(DailyLandingAwardNew::AwardType awardType);
    // Shows or hides an object that the template may leave out.
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

    int dayIndex = 0;
    std::optional<DailyLandingAwardNew> award;
    engine::Ref<engine::UILabel> dayLabel;
    engine::Ref<engine::UISprite> rewardIcon;
    engine::Ref<engine::UILabel> countLabel;
    engine::Ref<engine::UISprite> bgSprite;
    engine::Ref<engine::GameObject> tickIcon;
    engine::Ref<engine::GameObject> selectBox;
    engine::Ref<engine::GameObject> blackMask;
    bool isBigItem = false;
};
