#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/progression/WheelRewardNew.h"
#include "game/screens/WheelSpinNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
} // namespace engine
class LotteryButtonHelpNew;
class RewardUINew;

// Fields of the lucky-wheel popup, set on its template but for the state.
class WheelSurfPopupBase : public UIBaseScreenNew {
public:
    enum class ScreenUINew { FrontUI = 0, GameOverUI = 1 };

    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::UILabel> titleLbl;
    engine::Ref<engine::UILabel> freeSpinLbl;
    engine::Ref<engine::UILabel> spinLbl;
    int total = 0;
    float pointerDeltaAngel = 0;
    int needKeys = 0;
    engine::Ref<engine::UISprite> luckySpr;
    int currentId = 0;
    engine::Ref<engine::UILabel> coinLabel;
    std::vector<float> probability;
    engine::Ref<engine::GameObject> mask;
    std::vector<float> probability_GameOverUI;
    std::vector<float> probability_FrontUI;
    engine::Ref<engine::GameObject> pointer;
    engine::Ref<engine::GameObject> wheel;
    std::vector<WheelRewardNew> rewardItems_Selected;
    bool willInitUI = true;
    // Which prize set the next showing uses; back to the menu's when the popup hides.
    static ScreenUINew screenUI;
    std::vector<int> rewardDisplayWeights;
    std::vector<int> bestGameoverRewards;
    std::vector<WheelRewardNew> rewardItems_FrontUI;
    std::vector<WheelRewardNew> rewardItems_GameOverUI;
    engine::Ref<LotteryButtonHelpNew> buttonHelp;
    bool isClockWise = true;
    std::vector<engine::Ref<RewardUINew>> rewardUIs;
    float dec = 180;
    float acc = 360;
    int targetAngel = 3600;
    float targetVelocity = 720;
    int pointerFrequency = 8;
    int pointerTargetAngel = 30;
};

// The lucky wheel: a spin draws a prize by weight, pays it at once, turns the wheel to land
// on the drawn segment with the pointer flicking over the pegs, and announces the prize in
// the free-reward popup. The spin button decides whether a spin is free or costs coins.
class WheelSurfPopupNew : public WheelSurfPopupBase {
    ENGINE_COMPONENT(WheelSurfPopupNew)

public:
    static constexpr const char* kName = "WheelSurfPopup";
    static constexpr const char* kSpinSound = "lottery_sprit";

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    // No key presses while the wheel turns: a second spin would pay a second prize.
    bool OnMainKey() override;
    bool OnBackKey() override;
    void update() override;

    void UpdateCoinUI();
    void RefreshUI();
    void RefreshLabel();
    void UpdateButton();
    void OnStartRoll();
    static void PayReward(const WheelRewardNew& prize);
    // The weighted draw: index i wins in proportion to weights[i]; 0 for an empty table.
    static int Get(const std::vector<float>& weights);
    void GoTo(int index);
    float ClampAngel(float angle) const;
    void OnEnd();

    bool Spinning() const { return spin_.Running(); }
    // The wheel's turn in degrees about its z axis, counter-clockwise positive.
    float WheelAngle() const;
    // Where the turn under way will leave the wheel.
    float LandingAngle() const { return wheelTarget_; }
    // The angle from the wheel's zero, clockwise, at which segment `index` starts, and its width.
    float SegmentStart(int index) const;
    float SegmentWidth(int index) const;
    // Spins started in this process, for the run report; reset with the run state.
    static int SpinCount() { return spinCount_; }
    static void ResetStatics() {
        screenUI = ScreenUINew::FrontUI;
        spinCount_ = 0;
    }

private:
    void setMask(bool on);
    void selectPrizeSet();
    void stepWheel(float dt);
    void finishSpin();
    void afterAnnounce();

    static inline int spinCount_ = 0;
    bool inited_ = false;
    bool closePending_ = false;
    WheelSpinNew spin_;
    float wheelStart_ = 0;
    float wheelTarget_ = 0;
    engine::Subscription spinClick_;
};
