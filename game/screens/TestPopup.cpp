/*
 * Turns button clicks into direct changes to the player's profile, missions, level cooldown and
 * challenge. Init connects each button to one member action through bind, and the actions then
 * call the shared managers, which hold the changed state. The popup itself keeps just the cached
 * challenge model and a flag that limits the sign-in test to one run per showing. Actions that
 * need the screen controller or the challenge model do nothing when it is null.
 */
#include "game/screens/TestPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/ModelCtr.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(TestPopup);

namespace {
constexpr const char* kDailyRewardsPopup = "DailyRewardsPopup";
}

void TestPopup::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("signInButton", signInButton);
    v("addMoneyButton", addMoneyButton);
    v("addKeysButton", addKeysButton);
    v("clearButton", clearButton);
    v("levelUpButton", levelUpButton);
    v("resetLevelButton", resetLevelButton);
    v("finishMissionsButton", finishMissionsButton);
    v("missionCoolDownButton", missionCoolDownButton);
    v("winChallengeButton", winChallengeButton);
    v("failChallengeButton", failChallengeButton);
    v("challengeCoolDownButton", challengeCoolDownButton);
    v("nextChallengeLevelButton", nextChallengeLevelButton);
    v("closeButton", closeButton);
}

void TestPopup::awake() {
    chalModel = challenge();
}

// A null result is not remembered as final: each call tries the lookup again until a model is
// found, then the cached pointer is returned. Callers must still test for null.
DataModel::ChallengeActivityModel* TestPopup::challenge() {
    // Looked up again when the registry had not loaded its models at creation.
    if (!chalModel) {
        chalModel = DataModel::ModelCtr::Instance().GetModel<DataModel::ChallengeActivityModel>(
            DataModel::ModelType::ChallengeActivityModel);
    }
    return chalModel;
}

// Buttons not set in the scene are skipped, so a layout may leave some out. The handler captures a
// Ref instead of a bare this and tests it at click time, so a click does nothing once that Ref is
// empty.
void TestPopup::bind(engine::Ref<engine::UIButton>& button, void (TestPopup::*action)()) {
    if (!button) {
        return;
    }
    engine::Ref<TestPopup> me(this);
    button->clicked.subscribe([me, action] {
        if (me) {
            ((*me).*action)();
        }
    });
}

// The clicks are connected here and not in Show, so a repeated Show adds no second handler.
void TestPopup::Init() {
    UIBaseScreenNew::Init();
    bind(signInButton, &TestPopup::OnSignInTest);
    bind(addMoneyButton, &TestPopup::OnAddMoney);
    bind(addKeysButton, &TestPopup::OnAddKeys);
    bind(clearButton, &TestPopup::OnClear);
    bind(levelUpButton, &TestPopup::OnLevelUp);
    bind(resetLevelButton, &TestPopup::OnResetLevel);
    bind(finishMissionsButton, &TestPopup::OnFinishMissions);
    bind(missionCoolDownButton, &TestPopup::OnMissionCoolDown);
    bind(winChallengeButton, &TestPopup::OnWinChallenge);
    bind(failChallengeButton, &TestPopup::OnFailChallenge);
    bind(challengeCoolDownButton, &TestPopup::OnChallengeCoolDown);
    bind(nextChallengeLevelButton, &TestPopup::OnNextChallengeLevel);
    bind(closeButton, &TestPopup::OnClose);
}

void TestPopup::Show() {
    UIBaseScreenNew::Show();
    // Lets the sign-in test run again in this showing.
    bResetSignIn = false;
}

void TestPopup::OnSignInTest() {
    if (bResetSignIn) {
        return;
    }
    // Set before the popup is queued, so further taps neither reset the daily landing again nor
    // queue a second rewards popup.
    bResetSignIn = true;
    PlayerInfoNew::Instance().TestResetDailyLanding();
    if (auto* controller = UIScreenControllerNew::Instance()) {
        controller->QueuePopup(kDailyRewardsPopup);
    }
}

void TestPopup::OnAddMoney() {
    PlayerInfoNew::Instance().AddCoins(kMoneyStep);
}

void TestPopup::OnAddKeys() {
    PlayerInfoNew::Instance().AddKeys(kKeysStep);
}

void TestPopup::OnClear() {
    auto& profile = PlayerInfoNew::Instance();
    profile.amountOfCoins(0);
    profile.amountOfKeys(0);
}

// Raises the experience to what the current level needs and leaves the level number itself alone.
// With 300 needed, 120 becomes 300, while 350 stays as it is, so the button never takes experience
// away.
void TestPopup::OnLevelUp() {
    auto& profile = PlayerInfoNew::Instance();
    int need = LevelExpManagerNew::Instance().GetToNextLevelExp(profile.AmountOfLevel());
    if (need > profile.AmountOfExp()) {
        profile.AmountOfExp(need);
    }
}

void TestPopup::OnResetLevel() {
    auto& profile = PlayerInfoNew::Instance();
    profile.AmountOfExp(0);
    profile.AmountOfLevel(0);
}

void TestPopup::OnFinishMissions() {
    // Goes through the slots 0 to kTasksPerSet - 1 and skips the task in each.
    for (int slot = 0; slot < TasksManagerNew::kTasksPerSet; ++slot) {
        TasksManagerNew::Instance().SkipTask(slot);
    }
}

void TestPopup::OnMissionCoolDown() {
    LevelExpManagerNew::Instance().ForceCoolingDownOver();
}

// Shared by the win and fail buttons, which differ just in the flag they pass.
void TestPopup::EndChallenge(bool won) {
    if (auto* model = challenge()) {
        model->EndChallenge(won);
    }
}

void TestPopup::OnChallengeCoolDown() {
    if (auto* model = challenge()) {
        model->ForceOverCoolDown();
    }
}

// Reports a grade exactly equal to the current level's target, so the model handles it like a
// grade from play. Nothing is reported before the challenge has begun or when it has no current
// level.
void TestPopup::OnNextChallengeLevel() {
    auto* model = challenge();
    if (!model || !model->IsBegin()) {
        return;
    }
    if (const auto* level = model->CurLevelObj()) {
        model->ReportPlayerGrades(level->LevelTargetValue);
    }
}

void TestPopup::OnClose() {
    if (auto* controller = UIScreenControllerNew::Instance()) {
        controller->ClosePopup();
    }
}
