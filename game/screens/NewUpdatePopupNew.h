#pragma once

#include "engine/core/Ref.h"
#include "game/screens/UpdateRewardNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIButton;
class UILabel;
class UISprite;
} // namespace engine

// "NewUpdatePopup": a pair of rewards for updating the game; each claim pays the pair
// and moves one step along the reward list.
class NewUpdatePopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(NewUpdatePopupNew)

    static constexpr const char* kName = "NewUpdatePopup";

    // One reward row: its picture and its amount.
    struct RewardRow {
        engine::Ref<engine::UISprite> icon;
        engine::Ref<engine::UILabel> amount;
        void fields(engine::FieldVisitor& v) {
            v("icon", icon);
            v("amount", amount);
        }
        void Show(const UpdateRewardNew& reward);
    };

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
    RewardRow uiReward1, uiReward2;
    engine::Ref<engine::UIButton> getRewardButton, closeButton;
};
