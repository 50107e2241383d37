#pragma once

#include "engine/core/Component.h"
#include "game/screens/UpdateRewardNew.h"

#include <vector>

// The list of rewards handed out one pair at a time by the update reward popup.
class UpdateRewardManagerNew : public engine::Component {
    ENGINE_COMPONENT(UpdateRewardManagerNew)

    // The scene's list, found on first use; null when there is none.
    static UpdateRewardManagerNew* Instance();

    void fields(engine::FieldVisitor& v) override;

    // Fills the pair at the profile's place in the list; returns the place after it, or
    // -1 (both left empty) when the list is empty.
    int GetUpdateRewardInfo(UpdateRewardNew& first, UpdateRewardNew& second) const;
    // Pays `multiple` times the reward.
    static void GetReward(const UpdateRewardNew* reward, int multiple);

    std::vector<UpdateRewardNew> updateRewards;
};
