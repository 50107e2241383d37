#pragma once

#include "engine/ui/UISprite.h"
#include "game/ui_framework/UIShadowHelper.h"

// A sprite's shadow: the front and shadow colours, and the same picture.
class UISpriteShadowHelper : public UIShadowHelper<engine::UISprite> {
    ENGINE_COMPONENT(UISpriteShadowHelper)
protected:
    void withUpdate() override;
};
