#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UISprite;
class UITexture;
} // namespace engine

// Shows a sprite in grey (locked or unavailable items): a child texture widget with the
// shared grey copy of the picture takes the sprite's place while the sprite is disabled.
class UISpriteGray : public engine::Component {
    ENGINE_COMPONENT(UISpriteGray)

    // When the grey copy is made and released by itself.
    enum class ReleaseTime { OnDisable = 0, OnDestroy = 1 };

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    bool ShowOnInit = false;
    ReleaseTime GrayReleaseTime = ReleaseTime::OnDisable;
    engine::Ref<engine::UISprite> sp;
    engine::Ref<engine::UITexture> grayTexture;

    void EnableGray(bool enable);
    void CreateUITexture();
    void ReleaseUITexture();
};
