#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/progression/OnlineRewardLineNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <string>
#include <vector>

// "OnlineRewardsPopup": the day's online time and one line per zone, each collected once
// its deadline has passed.
class OnlineRewardsPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(OnlineRewardsPopupNew)
public:
    static constexpr const char* kName = "OnlineRewardsPopup";

    void fields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void update() override;
    void Init() override;
    void Show() override;
    void OnClose();

    // Above an hour "HH:MM:SS", else "MM:SS" (an hour itself shows as 60:00).
    static std::string FormatOnlineTime(int seconds);

    std::vector<engine::Ref<OnlineRewardLineNew>> rewardLines;
    int lastIndex = 0;
    int onlineTime = 0;
    engine::Ref<engine::UILabel> titleLabel, onlineTimeCaption, timeLabel;
    engine::Ref<engine::UIButton> closeBtn;
};
