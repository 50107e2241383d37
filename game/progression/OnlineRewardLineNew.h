#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/progression/OnLineRewardHelperNew.h"
#include "game/progression/OnlineZoneNew.h"

#include <optional>
#include <vector>

// One zone of the online-rewards popup: its rewards, how far the day's online time has
// come towards its deadline, and the collect button once it is reached.
class OnlineRewardLineNew : public engine::Component {
    ENGINE_COMPONENT(OnlineRewardLineNew)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void Init();
    void Show();
    void RefreshSign();
    void RefreshSlider();
    void RefreshButton();
    void OnGetClick();
    // The bar's fill for the given online time.
    float SliderValue(int onlineSeconds) const;
    int Deadline() const { return zone_ ? zone_->deadline : 0; }

    int index = 0;
    std::vector<engine::Ref<OnLineRewardHelperNew>> rewardHelpers;
    engine::Ref<engine::UIProgressBar> slider;
    engine::Ref<engine::UIButton> collectBtn;
    engine::Ref<engine::GameObject> lockedBtn;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::GameObject> lockedSign, openingSign, gotSign;
    engine::Ref<engine::UILabel> timeLabel, collectLabel;
    engine::Ref<engine::GameObject> particle;

private:
    enum class State { Locked, Waiting, Collected };
    State state() const;
    static void pay(const OnlineRewardNew& reward);

    std::optional<OnlineZoneNew> zone_;
    std::optional<OnlineZoneNew> previous_;
};
