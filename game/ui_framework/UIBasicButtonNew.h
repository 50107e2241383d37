#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

// The fields of a template button and their defaults.
class UIBasicButtonBase : public engine::Component, public engine::UIEventHandler {
public:
    enum class Trigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };

    void fields(engine::FieldVisitor& v) override { v("trigger", trigger); }

    Trigger trigger = Trigger::OnClick;
};

// A button placed in a screen template: the touch on its object chosen by `trigger`
// sends its message.
class UIBasicButtonNew : public UIBasicButtonBase {
    ENGINE_COMPONENT(UIBasicButtonNew)

    virtual void Send() {}
    void onPress(bool pressed) override;
    void onHover(bool over) override;
    void onClick() override;
};
