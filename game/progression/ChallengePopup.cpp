/*
 * Runs the ladder screen: it builds a plate per level, then on showing picks one of three views,
 * namely the last result, the wait, or the ladder itself. Init does the one-time building and
 * wiring, and Show reads the model afresh. For the ladder view ShowTargetLevel colours the plates
 * and moves the head, ResetTweenState hides the pieces and ShowEnterTween brings them in, in that
 * order. The result and wait panels report back through callbacks that close the popup. cacheLv
 * remembers the level last drawn, so an unchanged level is not played through again.
 */
#include "game/progression/ChallengePopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progression/ButtonBindNew.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/ChallengeFailOrCoolDown.h"
#include "game/progression/ChallengeHeadManager.h"
#include "game/progression/ChallengeLevel.h"
#include "game/progression/ChallengePanelAlpha.h"
#include "game/progression/ChallengeSounds.h"
#include "game/progression/ChallengeSuccess.h"
#include "game/progression/UIChallengeLabelRef.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIScreenTool.h"

ENGINE_REGISTER_COMPONENT(ChallengePopup);

namespace {
constexpr const char* kTierSound = "mirva_award_tier_unlocked";

std::string fraction(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}
} // namespace

// Reading the mark also clears it, so a second call returns false until the mark is set again.
bool ChallengePopup::DueAfterRun() {
    auto* ladder = DataModel::ChallengeActivityModel::Current();
    if (!ladder || !ladder->BackFromGameOver()) {
        return false;
    }
    ladder->BackFromGameOver(false);
    return true;
}

void ChallengePopup::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("playerNumLabel", playerNumLabel);
    v("levelLabel", levelLabel);
    v("closeBtn", closeBtn);
    v("joinBtn", joinBtn);
    v("rewardCoinNumLabel", rewardCoinNumLabel);
    v("rewardKeyNumLabel", rewardKeyNumLabel);
    v("levelContent", levelContent);
    v("posContent", posContent);
    v("headContent", headContent);
    v("failOrCoolDown", failOrCoolDown);
    v("success", success);
    v("main", main);
    v("SelectBottom", SelectBottom);
    v("selectBottomAnim", selectBottomAnim);
    v("topUI", topUI);
    v("headOffset", headOffset);
}

void ChallengePopup::Init() {
    UIBaseScreenNew::Init();
    BindClick(joinBtn, *this, &ChallengePopup::OnClickPlay);
    BindClick(closeBtn, *this, &ChallengePopup::OnClickClose);
    InitActivity();
    LabelRef = engine::Ref<UIChallengeLabelRef>(getComponent<UIChallengeLabelRef>());
    if (LabelRef) {
        LabelRef->GetReferences();
        LabelRef->Translate();
    }
    // The callbacks hold a Ref and test it before use, since they may be called after this popup
    // is gone.
    engine::Ref<ChallengePopup> me(this);
    auto closeMe = [me] {
        if (me) {
            me->OnSuccessOrFailClose();
        }
    };
    if (success) {
        success->InitSubScreen(LabelRef.get());
        success->SetCloseCall(closeMe);
    }
    if (failOrCoolDown) {
        failOrCoolDown->InitSubScreen(LabelRef.get());
        failOrCoolDown->SetCloseCall(closeMe);
        failOrCoolDown->SetReopenCall([me] {
            if (me) {
                // Reopening has to wait for the close, so the flag is picked up in Hide.
                me->reopen_ = true;
            }
        });
    }
    if (topUI) {
        topTween = engine::Ref<engine::TweenPosition>(&topUI->addComponent<engine::TweenPosition>());
        topTween->from = kTopHidden;
        // The place set in the layout is the tween's end, so it must be read before
        // ResetTweenState moves the bar to kTopHidden.
        topTween->to = topUI->transform().localPosition();
        topTween->duration = kTopSeconds;
        topTween->ignoreTimeScale = false;
        topTween->setEnabled(false);
    }
    if (headContent) {
        headMgr = engine::Ref<ChallengeHeadManager>(headContent->getComponent<ChallengeHeadManager>());
    }
}

void ChallengePopup::InitActivity() {
    model = DataModel::ChallengeActivityModel::Current();
    if (!model) {
        return;
    }
    maxLvCount = model->MaxLevel();
    for (int lv = 1; lv <= maxLvCount && levelContent; ++lv) {
        engine::GameObject* made = engine::Engine::current().instantiate(kLevelItem, levelContent.get());
        auto* level = made ? made->getComponent<ChallengeLevel>() : nullptr;
        if (!level) {
            engine::Log::error(std::string("challenge level item cannot be made from ") + kLevelItem);
            // Stopping here keeps the list free of gaps, so that index i stands for level i + 1.
            break;
        }
        engine::GameObject* place =
            posContent ? posContent->child(static_cast<std::size_t>(lv - 1)) : nullptr;
        if (place) {
            made->transform().setLocalPosition(place->transform().localPosition());
        } else {
            engine::Log::warning("challenge ladder has no place for level " + std::to_string(lv));
        }
        level->InitData(lv, model->GetTargetString(lv));
        lstChallengeLv.emplace_back(level);
    }
    // posContent serves just for its children's positions, which have been copied by now, so it
    // must not go before the loop is done.
    if (posContent) {
        engine::Engine::current().destroy(*posContent);
    }
    if (rewardCoinNumLabel) {
        rewardCoinNumLabel->setText(std::to_string(model->RewardCoinNum()));
    }
    if (rewardKeyNumLabel) {
        rewardKeyNumLabel->setText(std::to_string(model->RewardKeyNum()));
    }
    engine::Ref<ChallengePopup> me(this);
    beginSub_ = engine::Subscription(model->OnChallengeBegin, model->OnChallengeBegin.subscribe([me] {
        if (me) {
            me->OnBeginChallenge();
        }
    }));
}

void ChallengePopup::Show() {
    UIBaseScreenNew::Show();
    model = DataModel::ChallengeActivityModel::Current();
    // An earlier Show may have left the ladder at alpha 0 behind a result or the wait.
    SetChallengePanelAlpha(main.get(), 1);
    // A result comes before the wait, so a ladder that has just ended shows its outcome even if
    // the cool-down already runs.
    if (model && model->HasLastResult()) {
        if (model->IsLastSuccess() && success) {
            success->ShowReward(model->RewardCoinNum(), model->RewardKeyNum());
        } else if (failOrCoolDown) {
            failOrCoolDown->ShowFail();
        }
        SetChallengePanelAlpha(main.get(), 0);
    } else if (model && model->IsInCoolDown()) {
        if (failOrCoolDown) {
            failOrCoolDown->ShowCoolDown();
        }
        SetChallengePanelAlpha(main.get(), 0);
    } else {
        // Level 0 stands for a ladder not yet begun.
        ShowTargetLevel(model && model->IsBegin() ? model->CurLevel() : 0);
        ResetTweenState();
        ShowEnterTween();
    }
    // The panels' taps follow their own alpha, whatever the base restored.
    if (success && !success->IsShown()) {
        SetChallengePanelAlpha(success->uIWidget.get(), 0);
    }
    if (failOrCoolDown && !failOrCoolDown->IsShown()) {
        SetChallengePanelAlpha(failOrCoolDown->uIWidget.get(), 0);
    }
}

void ChallengePopup::Hide() {
    stopRoutines();
    UIBaseScreenNew::Hide();
    // The flag is cleared before the push, so that a later Hide does not open the popup again.
    if (reopen_) {
        // A watched video ended the wait: open again on the ladder itself.
        reopen_ = false;
        UIScreenExtend::UIScreenTool::Instance().PushPopup(UIScreenType::ChallengePopup);
    }
}

void ChallengePopup::stopRoutines() {
    stopRoutine(enterCoroutine);
    enterCoroutine = 0;
}

// Takes a list index, one less than the level number. An index off either end gives null, which
// callers test for at the ladder's edges.
ChallengeLevel* ChallengePopup::item(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= lstChallengeLv.size()) {
        return nullptr;
    }
    return lstChallengeLv[static_cast<std::size_t>(index)].get();
}

glm::vec3 ChallengePopup::headSpace(int index) const {
    ChallengeLevel* level = item(index);
    if (!level || !headContent) {
        return glm::vec3(0);
    }
    // The plate's own scale does not affect its position, so this works while the plate is still
    // shrunk to zero.
    glm::vec3 world = level->transform().position();
    return headContent->transform().inverseTransformPoint(world) + headOffset;
}

// A negative fromItem starts the move at the origin of the head container, before the first plate.
void ChallengePopup::moveHead(int fromItem, int toItem) {
    if (headMgr) {
        headMgr->StartMove(fromItem < 0 ? glm::vec3(0) : headSpace(fromItem), headSpace(toItem));
    }
}

void ChallengePopup::ShowTargetLevel(int curLv) {
    // cacheLv starts at -1, so the first call draws even for level 0. A repeated level just
    // replays the marker's animation, without moving the heads again.
    if (curLv == cacheLv) {
        if (curLv > 0 && selectBottomAnim) {
            selectBottomAnim->resetToBeginning();
            selectBottomAnim->playForward();
        }
        return;
    }
    cacheLv = curLv;
    if (curLv <= 0) {
        if (headContent) {
            headContent->transform().setLocalPosition(kHeadHome);
        }
        if (headMgr) {
            headMgr->SetOriginPos();
            headMgr->SetMaxPalyer(model ? model->AcitivityBeginHuman() : 0);
        }
        for (auto& level : lstChallengeLv) {
            if (level) {
                level->Reset();
            }
        }
        if (SelectBottom) {
            SelectBottom->setActive(false);
        }
        if (selectBottomAnim) {
            selectBottomAnim->setEnabled(false);
        }
        RefreshLabel(curLv);
        return;
    }
    // The index of the next level equals curLv, so for level 3 this starts at the fourth plate.
    for (int i = curLv; i < static_cast<int>(lstChallengeLv.size()); ++i) {
        item(i)->Reset(); // the levels ahead
    }
    if (ChallengeLevel* current = item(curLv - 1)) {
        current->Select();
        if (SelectBottom) {
            SelectBottom->transform().setPosition(current->transform().position());
            SelectBottom->transform().translate(glm::vec3(0, -kMarkerDrop, 0));
            SelectBottom->setActive(true);
        }
        if (selectBottomAnim) {
            selectBottomAnim->resetToBeginning();
            selectBottomAnim->playForward();
        }
    }
    const auto* levelObj = model ? model->GetLevelObj(curLv) : nullptr;
    if (headMgr) {
        // Without level data the count is 0, which hides the crowd.
        headMgr->SetMaxPalyer(levelObj ? levelObj->LvMaxHuman : 0);
    }
    // The head stands on the last passed plate, one behind the current level. At level 1 it waits
    // at the origin; at level 2 it goes from there to plate 0; at level 5 plates 0 to 2 are marked
    // passed, plate 3 is passed with its target hidden, and the head moves from plate 2 to plate
    // 3.
    if (curLv == 1) {
        if (headMgr) {
            headMgr->SetOriginPos();
        }
    } else if (curLv == 2) {
        if (ChallengeLevel* first = item(0)) {
            first->SetAlreadyPass(true);
        }
        moveHead(-1, 0);
    } else {
        for (int i = 0; i <= curLv - 3; ++i) {
            if (ChallengeLevel* passed = item(i)) {
                passed->SetAlreadyPass(false);
            }
        }
        if (ChallengeLevel* last = item(curLv - 2)) {
            last->SetAlreadyPass(true);
        }
        moveHead(curLv - 3, curLv - 2);
    }
    ChallengeSounds::Play(kTierSound);
    RefreshLabel(curLv);
}

void ChallengePopup::RefreshLabel(int curLv) {
    if (!model) {
        return;
    }
    const auto* first = model->GetLevelObj(1);
    // Before the ladder begins both numbers come from level 1, so the label reads full. With 100
    // players at level 1 and 40 now it reads 40/100.
    const auto* current = model->IsBegin() ? model->CurLevelObj() : first;
    if (playerNumLabel) {
        playerNumLabel->setText(fraction(current ? current->LvMaxHuman : 0, first ? first->LvMaxHuman : 0));
    }
    if (levelLabel) {
        levelLabel->setText(fraction(curLv, maxLvCount));
    }
}

// Must run before ShowEnterTween: it stops the bar's tween, takes the bar off to kTopHidden and
// shrinks the plates to zero, which is where the entry starts from.
void ChallengePopup::ResetTweenState() {
    if (topTween) {
        topTween->setEnabled(false);
    }
    if (topUI) {
        topUI->transform().setLocalPosition(kTopHidden);
    }
    for (auto& level : lstChallengeLv) {
        if (level) {
            level->StopTween();
        }
    }
}

void ChallengePopup::ShowEnterTween() {
    stopRoutine(enterCoroutine);
    enterCoroutine = startRoutine(enterC());
}

engine::Routine ChallengePopup::enterC() {
    if (topTween) {
        topTween->resetToBeginning();
        topTween->playForward();
    } else if (topUI) {
        topUI->transform().setLocalPosition(glm::vec3(0));
    }
    for (auto& level : lstChallengeLv) {
        if (level) {
            level->ShowBiggerTween();
        }
        // A plate grows for 0.2 s and the next one starts after 0.1 s, so neighbours overlap; with
        // five plates the last starts about 0.4 s after the first.
        co_await engine::seconds(kItemGap);
    }
    enterCoroutine = 0;
}

void ChallengePopup::OnBeginChallenge() {
    ChallengeSounds::Play(kTierSound);
    ShowTargetLevel(1);
}

void ChallengePopup::OnClickPlay() {
    // A ladder already under way goes on from its level, so it is begun here just when it has not
    // been.
    if (model && !model->IsBegin()) {
        model->BeginChallenge();
    }
    UIScreenExtend::UIScreenTool::Instance().CloseAllPopup();
    if (GameNew* game = GameNew::Instance()) {
        game->StartGame();
    }
}

void ChallengePopup::OnClickClose() {
    stopRoutines();
    UIScreenExtend::UIScreenTool::Instance().ClosePopup();
}

void ChallengePopup::OnSuccessOrFailClose() {
    UIScreenExtend::UIScreenTool::Instance().ClosePopup();
}

bool ChallengePopup::OnMainKey() {
    // An open panel covers the ladder and takes the key first, as if its own button were tapped.
    if (success && success->IsShown()) {
        success->OnClickClose();
        return true;
    }
    if (failOrCoolDown && failOrCoolDown->IsShown()) {
        failOrCoolDown->OnClickBtn();
        return true;
    }
    return UIBaseScreenNew::OnMainKey();
}

bool ChallengePopup::OnBackKey() {
    if (success && success->IsShown()) {
        success->OnClickClose();
        return true;
    }
    if (failOrCoolDown && failOrCoolDown->IsShown()) {
        // A failure is acknowledged, the wait is left without a video.
        failOrCoolDown->isShowCoolDown ? failOrCoolDown->OnClickClose() : failOrCoolDown->OnClickBtn();
        return true;
    }
    return UIBaseScreenNew::OnBackKey();
}
