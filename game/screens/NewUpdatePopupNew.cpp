/*
 * Shows a pair of rewards and pays both when the claim button is clicked. Show asks the reward
 * manager for the pair and keeps its index; GetReward uses that index to tell whether there is
 * anything to pay and what to record in the player profile. Show must therefore run before a
 * claim. ShowUpdate picks the texts and which of getRewardGo and updateGo is active.
 */
#include "game/screens/NewUpdatePopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/UpdateRewardManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(NewUpdatePopupNew);

void NewUpdatePopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("titleLbl", titleLbl);
    v("contentLbl", contentLbl);
    v("updateLbl", updateLbl);
    v("rewardLbl", rewardLbl);
    v("getRewardPs", getRewardPs);
    v("getRewardGo", getRewardGo);
    v("updateGo", updateGo);
    v("uiReward1", uiReward1);
    v("uiReward2", uiReward2);
    v("getRewardButton", getRewardButton);
    v("closeButton", closeButton);
}

void NewUpdatePopupNew::Init() {
    // Both rewards start empty, so without a reward manager there are still defined values to
    // draw. The index is not taken here; Show asks again and keeps it.
    updateReward1 = {};
    updateReward2 = {};
    if (const UpdateRewardManagerNew* rewards = UpdateRewardManagerNew::Instance()) {
        rewards->GetUpdateRewardInfo(updateReward1, updateReward2);
    }
    UIBaseScreenNew::Init();
    ScreenButtons::OnClick(getRewardButton.get(), *this, &NewUpdatePopupNew::GetReward);
    if (closeButton) {
        closeButton->clicked.subscribe(ScreenButtons::CloseTopPopup);
    }
}

void NewUpdatePopupNew::Show() {
    UIBaseScreenNew::Show();
    const UpdateRewardManagerNew* rewards = UpdateRewardManagerNew::Instance();
    // Asked for on every Show, because a claim in between can change which pair is due. Without a
    // manager the index is -1 and a claim pays nothing.
    index = rewards ? rewards->GetUpdateRewardInfo(updateReward1, updateReward2) : -1;
    if (uiReward1) {
        uiReward1->RefreshUI(&updateReward1);
    }
    if (uiReward2) {
        uiReward2->RefreshUI(&updateReward2);
    }
    if (titleLbl) {
        titleLbl->setText(Strings::Get(ShowUpdate ? LanguageKey::UI_POPUP_NEWUPDATE_TITLE
                                                  : LanguageKey::UI_POPUP_NEWUPDATE_REWARD_TITLE));
    }
    if (contentLbl) {
        contentLbl->setText(Strings::Get(ShowUpdate ? LanguageKey::UI_POPUP_NEWUPDATE_EXPLAIN
                                                    : LanguageKey::UI_POPUP_NEWUPDATE_REWARD_EXPLAIN));
    }
    if (getRewardGo) {
        getRewardGo->setActive(!ShowUpdate);
    }
    if (updateGo) {
        updateGo->setActive(ShowUpdate);
    }
    if (updateLbl) {
        updateLbl->setText(Strings::Get(LanguageKey::UI_POPUP_NEWUPDATE_BUTTON_UPDATEB));
    }
    if (rewardLbl) {
        rewardLbl->setText(Strings::Get(LanguageKey::UI_POPUP_GET_FREE_REWARD_TITLE));
    }
}

void NewUpdatePopupNew::GetReward() {
    if (index < 0) {
        // An empty list has nothing to pay.
        ScreenButtons::CloseTopPopup();
        return;
    }
    UpdateRewardManagerNew::GetReward(&updateReward1, 1);
    UpdateRewardManagerNew::GetReward(&updateReward2, 1);
    // Uses the index from the same call that filled the pair, so the record matches what was just
    // paid.
    PlayerInfoNew::Instance().updateRewardIndex(index);
    if (getRewardPs) {
        getRewardPs->play();
    }
    ScreenButtons::CloseTopPopup();
}
