/*
 * Declares the daily sign-in popup, its buttons and labels, and the streak state that its refresh
 * and payout share.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <vector>

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
} // namespace engine
class DayItem;

// "DailyRewardsPopup": the sign-in calendar with today's award marked, collected plainly
// or doubled after a rewarded video. The streak lives in the profile.
class DailyLandingPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(DailyLandingPopupNew)

    static constexpr const char* kName = "DailyRewardsPopup";

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;

    void Refresh();
    void RefreshLabel();
    void OnReceiceClick();
    void OnDoubleClick();
    void ClosePop();
    // Pays the award of consecutiveDays, with multiple 1 for the plain collect and 2 after a
    // video.
    void GetReward(int multiple);

    std::vector<engine::Ref<DayItem>> dayItems;
    engine::Ref<engine::GameObject> viewGo;
    engine::Ref<engine::GameObject> getGo;
    engine::Ref<engine::UISprite> getBg;
    engine::Ref<engine::UILabel> getLabel;
    engine::Ref<engine::UILabel> underLine;
    engine::Ref<engine::UILabel> adTipLabel;
    engine::Ref<engine::UIButton> closeBtn;
    engine::Ref<engine::GameObject> blackBg;
    // Refresh keeps this at 1 or above and, when there are awards, no higher than their number.
    int consecutiveDays = 1;
    // Passed to the profile's streak query in Refresh and read after it to decide whether the
    // collect buttons show.
    bool isGetReward = false;

private:
    void bind(engine::GameObject* object, void (DailyLandingPopupNew::*action)());
    void placeButtons(bool videoReady);

    bool inited_ = false;
    // One entry for each button that bind found.
    std::vector<engine::Subscription> bindings_;
};
