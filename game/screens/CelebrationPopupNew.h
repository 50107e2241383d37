#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/core/CelebrationRewardNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

class CelebrationPopupLabelTemplateNew;
class NewHighScoreHandlerNew;
class SuperChestEffectNew;

// "CelebrationPopup": shows the profile's pending rewards one after another and pays each
// one out. A chest is tapped open first, then its coins, keys or item rise from it; an
// unlock or a new high score is shown at once. A reward leaves the pending list only when
// it is paid, so one whose celebration is cut short is celebrated again later. While it is
// open the popup owns the time scale (1, or 4 to fast-forward) and gives the old one back
// when it hides.
class CelebrationPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(CelebrationPopupNew)
public:
    static constexpr const char* kName = "CelebrationPopup";
    static constexpr float kFastForward = 4.0f;
    static constexpr glm::vec3 FIRST_SLOT_POSITION{0, 15, -50};
    static constexpr glm::vec3 OTHER_SLOT_OFFSET{0, 0, 9370};

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    // Return taps: opens the box or continues. Escape, the back key, also fast-forwards a
    // reveal it has just started.
    bool OnMainKey() override;
    bool OnBackKey() override;
    void onApplicationPause(bool paused) override;

    void SetupCelebrationScreen();
    void OnPressed();
    void OnReleased();
    void SkipNow();
    void PayoutReward(const CelebrationRewardNew& reward);
    void UpdateGui(const CelebrationRewardNew& reward);
    bool IsTwoStepsCelebration(int index) const;
    engine::TemplateRef ChooseRewardPrefab(const CelebrationRewardNew& reward) const;
    void ToggleSuperChestEffect(CelebrationRewardOriginNew origin);

    // What the popup shows now, for the screens and tests that follow it.
    const std::vector<CelebrationRewardNew>& RewardsToUnlock() const { return rewardsToUnlock; }
    int CurrentReward() const { return _currentReward; }
    bool IsWaitingForInput() const { return isWaitingForInput; }
    CelebrationPopupLabelTemplateNew* CurrentLabel() const { return celPopLabelTemple.get(); }
    engine::UILabel* TapHintLabel() const { return tapToStartLabel.get(); }
    engine::GameObject* Slot(int index) const;
    engine::GameObject* Box(int index) const;
    engine::GameObject* RewardObject() const { return _rewardObject.get(); }
    bool AnotherReward() const { return anotherReward; }

    engine::Ref<engine::GameObject> boxParent;
    engine::TemplateRef chestPrefab, superChestPrefab, miniChestPrefab;
    engine::TemplateRef rewardCoins, rewardKey, rewardPowerupScoreBooster, rewardPowerupHeadstart2000;
    engine::TemplateRef rewardLabelTemplate, tapToStartLabelPrefab, superChestEffectPrefab;
    engine::TemplateRef _NewHighScoreHandlerPrefab;
    // The glow behind a revealed reward. It is drawn additively, so its colour's brightness
    // is how much of it shows: black is none.
    engine::Ref<engine::UIWidget> GlowEffect;
    engine::Ref<engine::GameObject> openButton, continueButton, watchDoubleButton, watchDoublePrefab;
    engine::Ref<engine::UILabel> doubleLabe, doubleScriptLabel;
    engine::Ref<engine::UIWidget> _backgroundWidget;
    // The unlock's picture until the 3D model can be drawn over a popup.
    engine::Ref<engine::GameObject> unlockIcon;
    glm::vec3 _rewardLocalPosition{0, 20, 0};
    glm::vec3 _rewardStartScale{4, 4, 4}, _rewardEndScale{10, 10, 10};
    glm::vec3 _rewardStartRotation{0, -10.5f, 0};
    glm::vec3 _rewardSpin{0, 1500, 0};
    glm::vec3 _boxScale{6, 6, 6}, _boxRotation{0, 250, 20};
    glm::vec3 _outOfScreenPosition{0, -500, 0};
    glm::vec3 SUPERBOX_EFFECT_POSITION{0, 0, -180};
    glm::vec3 _continueLabelPosition{0, -330, -5}, _continueHighestscoreLabelPosition{0, -400, -5};
    glm::vec3 _labelPosition{0, -110, -5}, _labelPositionUnlock{0, -160, -5};

private:
    engine::Routine _ShowReward(int index);
    engine::Routine NextBox();
    engine::Routine CountUpCoins(int amount, engine::Ref<CelebrationPopupLabelTemplateNew> label);
    engine::Routine BoxIdleAnimCoroutine(engine::Ref<engine::GameObject> slot);
    engine::Routine AnimateAlpha(engine::Ref<CelebrationPopupLabelTemplateNew> label, float duration,
                                 float target);
    engine::Routine AnimateAlpha(engine::Ref<engine::UILabel> label, float duration, float target);
    engine::Routine AnimateColor(float duration, engine::Color target);
    engine::Routine Scale(engine::Ref<engine::GameObject> object, float duration, glm::vec3 target);
    engine::Routine Rotate(engine::Ref<engine::GameObject> object, float duration, glm::vec3 angles);
    engine::Routine Move(engine::Ref<engine::GameObject> object, float duration, glm::vec3 target);

    void _FinishOpening();
    void run(engine::Routine routine);
    void stopRoutines();
    void InitRewardLabelTemplate(const CelebrationRewardNew& reward);
    void RevealUnlock(const CelebrationRewardNew& reward);
    void CleanUpReward(const CelebrationRewardNew& reward);
    void ResetStripeBackground();
    void ClearSlots();
    void ShowDoublePanel(bool shown);
    void SetButton(engine::Ref<engine::GameObject>& button, bool on);
    bool ButtonOn(const engine::Ref<engine::GameObject>& button) const;
    void SetGlowColor(const engine::Color& color);
    engine::GameObject* MakeFrom(const engine::TemplateRef& source, engine::GameObject* parent);
    engine::GameObject& LooseParent();
    int BackgroundDepth() const;
    void CloseSelf();

    std::vector<CelebrationRewardNew> rewardsToUnlock;
    int _numberOfRewards = 0;
    int _currentReward = 0;
    bool anotherReward = true;
    std::vector<engine::Ref<engine::GameObject>> slots, _celebrationRewardContainer;
    engine::Ref<SuperChestEffectNew> _containerEffect;
    engine::Ref<NewHighScoreHandlerNew> _currentNewHighScoreHandler;
    engine::Ref<engine::GameObject> tapToStartGo, _rewardObject;
    engine::Ref<engine::UILabel> tapToStartLabel;
    engine::Ref<CelebrationPopupLabelTemplateNew> celPopLabelTemple;
    bool celebrationHasStarted = false;
    bool _isFingerPressed = false;
    bool stopIdleAnim = false;
    bool _maySetTimeScale = false;
    bool isWaitingForInput = false;
    bool skipWaitBackButtonPressed = false;
    std::optional<CelebrationRewardNew> canDoubleReward;
    bool _stripeCoroutineRunning = false;
    float _timeScaleBeforeCelebrationPopup = 1;
    engine::Color glowColor_{0, 0, 0, 1};
    glm::vec4 glowTint_{1, 1, 1, 1};
    std::vector<engine::RoutineId> routines_;
};
