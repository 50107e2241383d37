#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/FlyHelperNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <optional>

namespace engine {
class GameObject;
class UILabel;
} // namespace engine
#include "game/progression/FreeRewardPopupDataNew.h"

// Fields of the free-reward popup.
class GetFreeRewardPopupBase : public UIBaseScreenNew {
public:
    void fields(engine::FieldVisitor& v) override;

    // A copy of the reward shown, so that a reward handed over meanwhile cannot change it.
    std::optional<FreeRewardPopupDataNew> popupData;
    engine::Ref<engine::GameObject> hideGo;
    bool isRewardShowing = false;
    engine::Ref<engine::GameObject> ItemGo;
    float fly_duration = 1;
    engine::Ref<engine::UILabel> getLbl;
    engine::Ref<engine::UILabel> amountOfItemLbl;
    engine::Ref<engine::UILabel> descriptionLbl;
    engine::Ref<engine::GameObject> coinIcon;
    engine::Ref<engine::GameObject> keyIcon;
    engine::Ref<engine::GameObject> headstartIcon;
    engine::Ref<engine::GameObject> scoreboosterIcon;
    engine::Ref<engine::ParticleSystem> bgPs;
    engine::Ref<engine::ParticleSystem> coinPs;
    engine::Ref<engine::ParticleSystem> coinBoomPs;
    engine::Ref<engine::ParticleSystem> keyPs;
    engine::Ref<engine::ParticleSystem> keyBoomPs;
    engine::Ref<engine::ParticleSystem> propPs;
    engine::Ref<engine::ParticleSystem> propBoomPs;
    engine::Ref<FlyHelperNew> flyHelper;
    engine::Ref<engine::GameObject> anchor;
};

// "GetFreeRewardPopup": shows the reward the free-reward manager holds, pays it after a
// moment when the data says so, flies its icon to the target and closes itself. Rewards
// handed over while it is up wait in the manager and open it again one by one.
class GetFreeRewardPopupNew : public GetFreeRewardPopupBase {
    ENGINE_COMPONENT(GetFreeRewardPopupNew)

    static constexpr float kClaimDelay = 0.5f;

    void Init() override;
    void Show() override;
    void Hide() override;

    void ShowRewardPanel();
    void RefreshLbal();
    void PayReward();
    engine::Routine GetReward();

private:
    void Finish();
    void chooseFlight(RewardTypeNew type);
};
