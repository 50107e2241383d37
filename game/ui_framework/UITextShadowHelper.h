#pragma once

#include "engine/ui/UILabel.h"
#include "game/ui_framework/UIShadowHelper.h"

// A label's shadow: the same text in the shadow colour, which is also the front's effect colour.
class UITextShadowHelper : public UIShadowHelper<engine::UILabel> {
    ENGINE_COMPONENT(UITextShadowHelper)
protected:
    void withUpdate() override;
};
