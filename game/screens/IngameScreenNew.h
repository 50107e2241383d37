#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class UILabel;
class UIWidget;
} // namespace engine
namespace DataModel {
class ChallengeActivityModel;
}
class ActivePropNew;
class GamingFriendScore;
class IngameChestPickedHelperNew;
class PropTimeList;
class HelmetButtonHelpNew;
class SlideinPowerupHelperNew;

// "IngameUI": the run's score, coins and multiplier, the resume count-down, the chest
// indicator, the rival label, the challenge target and the pause button. Loaded once
// and kept; it stays on the stack for the whole run.
class IngameScreenNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(IngameScreenNew)

    static constexpr const char* kName = "IngameUI";
    static constexpr engine::Color SCOREBOOSTER_WHITE{1, 1, 1, 1};
    static constexpr engine::Color SCOREBOOSTER_ELECTRICBLUE{0, 0.6117647f, 1, 1};
    static constexpr engine::Color SCOREBOOSTER_ACTIVE_COLOR{0.7490196f, 0.9137255f, 0.9921569f, 1};
    static constexpr engine::Color MULTIPLIER_LABEL_ORIGINAL_COLOR{1, 0.8588235f, 0, 1};

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

    // The resume count-down after a revive; the game is paused until it ends.
    void CountDown();
    void SetPauseButtonVisibility(bool visible);
    void OnCoinsChanged();
    void OnChestsChanged();
    void OnPropActivated(const std::shared_ptr<ActivePropNew>& prop);
    void OnGameStarted();
    void resetMultiplierLabel();
    // Real seconds since the last call, in whole milliseconds (the rest carried over).
    float UpdateRealTimeDelta();

    engine::Ref<engine::UIWidget> mainWidget;
    engine::Ref<engine::UILabel> scoreLabel;
    engine::Ref<engine::UILabel> multiplierLabel;
    int score = -1;
    engine::Ref<engine::UILabel> coinLabel;
    bool mTimeStarted = false;
    double mTimeStart = 0;
    float mTimeDelta = 0;
    double mActual = 0;
    engine::Ref<IngameChestPickedHelperNew> chestPickedHelper;
    engine::Ref<engine::UILabel> countdownStartingLabel;
    engine::Ref<engine::UILabel> countdownLabel;
    float lerpFactor = 0;
    bool doLastIteration = false;
    engine::Ref<engine::GameObject> pauseButton;
    bool start = false;
    bool _isMultiplierLabelUpdated = false;
    bool _isCountingDown = false;
    glm::vec3 _cachedCountdownLabelScale{0};
    float _countdownSeconds = 0;
    engine::Ref<PropTimeList> propTimeList;
    // The boost panel that slides in as the run starts.
    engine::Ref<SlideinPowerupHelperNew> slideinPowerups;
    engine::Ref<HelmetButtonHelpNew> helmetButton;
    engine::Ref<GamingFriendScore> gamingFriendScore;
    engine::Ref<engine::UILabel> challengeLv;
    engine::Ref<engine::UILabel> challengeTarget;
    engine::Ref<engine::Animation> challengeAnimation;
    bool bUpdateChallenge = false;
    DataModel::ChallengeActivityModel* chalModel = nullptr;

private:
    void StepMultiplier(float dt);
    void StepCountDown();
    void EndCountDown();
    void StepScore();
    void SetScoreLabel(int total);
    void UpdateChallengeTarget(int total);
    void ShowCountdownLabels(bool visible);

    std::vector<engine::Subscription> subscriptions_;
};
