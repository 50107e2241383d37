#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

// The look of one reward: its icon and its count (a lucky-wheel segment, for one).
class RewardUINew : public engine::Component {
    ENGINE_COMPONENT(RewardUINew)
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::UILabel> count;
    engine::Ref<engine::UISprite> icon;
};
