#pragma once

#include "engine/ui/UILabel.h"
#include "game/ui_framework/UIShadowHelper.h"

// A label's shadow: the same text in the shadow colour, which is also the front's effect colour.
class UITextShadowHelper : public UIShadowHelper<engine::UILabel> {
    ENGINE_COMPONENT(UITextShadowHelper)
    void fields(engine::FieldVisitor& v) override;

    engine::Color frontColor = engine::Color::white();
    engine::Color shadowColor{1, 0, 1, 1};

protected:
    void withUpdate() override;
};
