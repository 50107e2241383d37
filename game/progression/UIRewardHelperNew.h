#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/screens/UpdateRewardNew.h"

#include <optional>

// A cell showing one app-update reward: its icon and "X n" in the reward's colour. It pays
// the reward it was last shown with.
class UIRewardHelperNew : public engine::Component {
    ENGINE_COMPONENT(UIRewardHelperNew)

    // The cell's widgets.
    struct UIReward {
        engine::Ref<engine::UISprite> icon;
        engine::Ref<engine::UILabel> number;
        void fields(engine::FieldVisitor& v) {
            v("icon", icon);
            v("number", number);
        }
    };

    void fields(engine::FieldVisitor& v) override;

    // Ignored for none.
    void RefreshUI(const UpdateRewardNew* reward);
    // Pays `multiple` times the reward last shown; nothing before the first.
    void GetReward(int multiple) const;

    const UpdateRewardNew* reward() const { return reward_ ? &*reward_ : nullptr; }

    UIReward uiReward;

private:
    std::optional<UpdateRewardNew> reward_;
};
