#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

// One tab of the leaderboard: on, it shows its background and icon and its title in the
// template's colour; off, it hides them and the title turns white.
class TopRunToggleNew : public engine::Component {
    ENGINE_COMPONENT(TopRunToggleNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void Toggle(bool value);
    void TestTopRunToggle() {}

    engine::Ref<engine::UISprite> onBg;
    engine::Ref<engine::UISprite> icon;
    engine::Ref<engine::UILabel> title;
    engine::Color titleColor{1, 1, 1, 1};
};
