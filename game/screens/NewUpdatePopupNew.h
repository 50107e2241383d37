#pragma once

#include "engine/core/Ref.h"
#include "game/progression/UIRewardHelperNew.h"
#include "game/screens/UpdateRewardNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIButton;
class UILabel;
} // namespace engine

// "NewUpdatePopup": a pair of rewards for updating the game; each claim pays the pair
// and moves one step along the reward list.
class NewUpdatePopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(NewUpdatePopupNew)

    static constexpr const char* kName = "NewUpdatePopup";

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    // The claim button.
    void GetReward();

    UpdateRewardNew updateReward1, updateReward2;
    // Nothing sets it: the update form (with its update button) is not shown in this version.
    inline static bool ShowUpdate = false;
    engine::Ref<engine::UILabel> titleLbl, contentLbl, updateLbl, rewardLbl;
    int index = 0;
    engine::Ref<engine::ParticleSystem> getRewardPs;
    engine::Ref<engine::GameObject> getRewardGo, updateGo;
    engine::Ref<UIRewardHelperNew> uiReward1, uiReward2;
    engine::Ref<engine::UIButton> getRewardButton, closeButton;
};
