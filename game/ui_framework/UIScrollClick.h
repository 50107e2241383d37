#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEventHandler.h"

class IScrollClickNew;

// Hands a tap on a carousel's tap area to the screen that owns the carousel.
class UIScrollClick : public engine::Component, public engine::UIEventHandler {
    ENGINE_COMPONENT(UIScrollClick)
    void fields(engine::FieldVisitor& v) override { v("target", target); }
    void awake() override;
    void onClick() override;

    engine::Ref<engine::GameObject> target;
    IScrollClickNew* scollClick = nullptr;

private:
    engine::Ref<engine::Component> owner_; // the component behind scollClick, to know it is alive
};
