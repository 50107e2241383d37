#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

// The base of buttons that send on their own terms (the in-run power-up buttons): a click
// or hover sends once, a press and its release each send with the pressed state.
class UIButtonSender : public engine::Component, public engine::UIEventHandler {
    ENGINE_COMPONENT(UIButtonSender)

    enum class Trigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };

    void fields(engine::FieldVisitor& v) override { v("trigger", trigger); }
    void onClick() override;
    void onHover(bool over) override;
    void onPress(bool pressed) override;

    virtual void Send() {}
    virtual void Send(bool /*pressed*/) {}

    Trigger trigger = Trigger::OnClick;
};
