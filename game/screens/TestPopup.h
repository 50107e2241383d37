#pragma once

#include "engine/ui/UIButton.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace DataModel {
class ChallengeActivityModel;
}

// Developer popup for the account: currencies, level, daily sign-in, missions and the
// challenge ladder.
class TestPopup : public UIBaseScreenNew {
    ENGINE_COMPONENT(TestPopup)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void Init() override;
    void Show() override;

    // The actions behind the buttons.
    void OnSignInTest();
    void OnAddMoney();
    void OnAddKeys();
    void OnClear();
    void OnLevelUp();
    void OnResetLevel();
    void OnFinishMissions();
    void OnMissionCoolDown();
    void OnWinChallenge() { EndChallenge(true); }
    void OnFailChallenge() { EndChallenge(false); }
    void OnChallengeCoolDown();
    void OnNextChallengeLevel();
    void OnClose();
    void EndChallenge(bool won);

    static constexpr int kMoneyStep = 10000;
    static constexpr int kKeysStep = 100;

    // Set once the sign-in test has run in this showing.
    bool bResetSignIn = false;
    // Owned by the data-model registry.
    DataModel::ChallengeActivityModel* chalModel = nullptr;

    engine::Ref<engine::UIButton> signInButton, addMoneyButton, addKeysButton, clearButton;
    engine::Ref<engine::UIButton> levelUpButton, resetLevelButton, finishMissionsButton,
        missionCoolDownButton;
    engine::Ref<engine::UIButton> winChallengeButton, failChallengeButton, challengeCoolDownButton;
    engine::Ref<engine::UIButton> nextChallengeLevelButton, closeButton;

private:
    void bind(engine::Ref<engine::UIButton>& button, void (TestPopup::*action)());
    DataModel::ChallengeActivityModel* challenge();
};
