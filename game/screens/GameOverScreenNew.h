#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class TweenScale;
class UILabel;
class UIPanel;
} // namespace engine
class ScoreCounterSoundPlayerNew;

// "GameoverUI": shows the popups the run earned (a new high score, the chests picked),
// then eases the score and the coins up with a rising tick, and offers the collect
// buttons: the run's coins, or 500 more after a video. Collecting pays the coins into the
// profile once per showing and goes to the main menu.
class GameOverScreenNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(GameOverScreenNew)

    static constexpr const char* kName = "GameoverUI";
    static constexpr int kVideoBonus = 500;
    enum class CustomLife { AfterCountUpCoinAndScore = 0 };

    // Seconds of the count for a run's coins: 0.3 + 2.2 × min(coins / 200, 1).
    static float CountTime(int coins);
    // The eased value at progress t: from + s × (to − from), s = 3t² − 2t³, halves to even.
    static int EasedValue(int from, int to, float t);
    // "得分{0}_金币{1}_倍率{2}_距离{3}_宝箱{4}" with the distance to the nearest meter.
    static std::string RunSummaryText(int score, int coins, int multiplier, float z, int chests);

    // Game overs shown and coins paid by collecting, this process (the report reads them).
    static int GameOvers();
    static std::int64_t CoinsBanked();
    static void ResetCounts();

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void GainFocus() override;
    void LooseFocus() override;
    void Hide() override;
    void onDestroy() override;
    // Return skips a running count, else collects; the back key does nothing here.
    bool OnMainKey() override;

    void SetupAfterChest();
    void OnJumpCountBtnClick();
    void OnNormalGetClick();
    void OnAdGetClick();
    void GetReward(int count);
    // Pays what the run left unpaid without leaving the screen (play again).
    void BankUnpaid();
    bool IsCounting() const;
    bool RewardPaid() const { return rewardPaid_; }

    engine::Ref<engine::UILabel> multipleNumber;
    int scoreTo = 0;
    engine::Ref<engine::UILabel> scoreLabel;
    int scoreFrom = 0;
    engine::Ref<engine::UILabel> collectedCoinLabel;
    engine::Ref<ScoreCounterSoundPlayerNew> scoreCounterSoundPlayer;
    engine::Ref<engine::GameObject> ScorePanel;
    engine::Ref<engine::GameObject> receiveObj;
    engine::Ref<engine::GameObject> ParticleStart;
    int collectedCoinsTo = 0;
    int collectedCoinsFrom = 0;
    engine::Ref<engine::TweenScale> scorePanelTween;
    float scorePanelInitScale = 0.15f;
    engine::Ref<engine::UIPanel> uiPanel;
    engine::Ref<engine::GameObject> jumpCountBtn;
    engine::RoutineId countingCoroutine = 0;
    std::vector<UIScreenType> lstBeforeShow;
    // Texts filled from the language table.
    engine::Ref<engine::UILabel> titleLabel;
    engine::Ref<engine::UILabel> normalGetLabel;
    engine::Ref<engine::UILabel> adGetLabel;
    engine::Ref<engine::UILabel> scoreCaption;
    engine::Ref<engine::UILabel> playAgainLabel;

private:
    void ReadRun();
    void SendShowAnalytics();
    void CheckHighScore();
    void ReportChallenge();
    void ShowNextBeforeCount();
    void StartCount();
    engine::Routine CountUpCoinAndScore();
    void ShowCountAt(float progress);
    void ShowFinalValues();
    void AfterCount();
    void RaiseAfterCountOnce();
    void FlyCoinsToMenu();
    void bindClick(engine::GameObject* object, void (GameOverScreenNew::*handler)());
    static void setNumber(const engine::Ref<engine::UILabel>& label, int value);

    bool rewardPaid_ = false;
    bool afterCountRaised_ = false;
    std::vector<engine::Subscription> clicks_;
};
