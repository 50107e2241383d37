#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UILabel;
class UIProgressBar;
class UISprite;
} // namespace engine

// A small badge of the player: level, experience against the next level's need, a bar.
class SimplePlayerHead : public engine::Component {
    ENGINE_COMPONENT(SimplePlayerHead)

    void fields(engine::FieldVisitor& v) override;
    void awake() override { RefreshInfo(); }

    void RefreshInfo();
    // No head pictures are loaded.
    void RefreshHeadTexture() {}

    engine::Ref<engine::UILabel> expLabel;
    engine::Ref<engine::UILabel> lvLabel;
    engine::Ref<engine::UISprite> headSprite;
    engine::Ref<engine::UIProgressBar> expSlider;
};
