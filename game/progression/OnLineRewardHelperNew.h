#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>
#include <vector>

// One reward cell of an online-time line: its icon and amount.
class OnLineRewardHelperNew : public engine::Component {
    ENGINE_COMPONENT(OnLineRewardHelperNew)
    void fields(engine::FieldVisitor& v) override {
        v("icon", icon);
        v("number", number);
        v("atlases", atlases);
    }

    void SetIcomAndNumber(const std::string& sprite, int amount);

    engine::Ref<engine::UISprite> icon;
    engine::Ref<engine::UILabel> number;
    // The atlases searched, in order, for a reward's icon.
    std::vector<std::string> atlases;
};
