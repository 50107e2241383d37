#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITweener.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <glm/vec3.hpp>
#include <vector>

namespace DataModel {
class ChallengeActivityModel;
}
class ChallengeFailOrCoolDown;
class ChallengeHeadManager;
class ChallengeLevel;
class ChallengeSuccess;
class UIChallengeLabelRef;

// "ChallengePopup": the challenge ladder. It shows a finished ladder's win or failure
// first, then the wait before the next ladder, else the levels with the player's place
// and the play button that begins (or goes on with) the ladder.
class ChallengePopup : public UIBaseScreenNew {
    ENGINE_COMPONENT(ChallengePopup)
public:
    static constexpr const char* kName = "ChallengePopup";
    static constexpr const char* kLevelItem = "prefabs/dynamicload/Challenge/LevelItem";
    static constexpr glm::vec3 kHeadHome{-237, -560, 0};
    static constexpr glm::vec3 kTopHidden{0, 1000, 0};
    static constexpr float kMarkerDrop = 26;
    static constexpr float kItemGap = 0.1f;
    static constexpr float kTopSeconds = 0.3f;

    // For the main menu when it is shown: true once after a run that ended during a
    // challenge (the game-over screen marks it), when this popup is due. Clears the mark.
    static bool DueAfterRun();

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    bool OnMainKey() override;
    bool OnBackKey() override;

    void InitActivity();
    void ShowTargetLevel(int curLv);
    void ResetTweenState();
    void ShowEnterTween();
    void OnBeginChallenge();
    void RefreshLabel(int curLv);
    void OnClickPlay();
    void OnClickClose();
    void OnSuccessOrFailClose();

    engine::Ref<engine::UILabel> playerNumLabel, levelLabel, rewardCoinNumLabel, rewardKeyNumLabel;
    engine::Ref<engine::UIButton> closeBtn, joinBtn;
    engine::Ref<engine::GameObject> levelContent, posContent, headContent;
    engine::Ref<ChallengeFailOrCoolDown> failOrCoolDown;
    engine::Ref<ChallengeSuccess> success;
    engine::Ref<engine::UIPanel> main;
    engine::Ref<engine::GameObject> SelectBottom;
    engine::Ref<engine::UITweener> selectBottomAnim;
    engine::Ref<engine::GameObject> topUI;
    engine::Ref<engine::TweenPosition> topTween;
    engine::Ref<ChallengeHeadManager> headMgr;
    std::vector<engine::Ref<ChallengeLevel>> lstChallengeLv;
    // Where the player's head stands beside a level plate.
    glm::vec3 headOffset{-150, 0, 0};
    int cacheLv = -1;
    int maxLvCount = 0;
    DataModel::ChallengeActivityModel* model = nullptr;
    engine::Ref<UIChallengeLabelRef> LabelRef;

private:
    engine::Routine enterC();
    void moveHead(int fromItem, int toItem);
    glm::vec3 headSpace(int item) const;
    ChallengeLevel* item(int index) const;
    void stopRoutines();

    // Ends with the popup, or with the ladder when that goes first.
    engine::Subscription beginSub_;
    engine::RoutineId enterCoroutine = 0;
    bool reopen_ = false;
};
