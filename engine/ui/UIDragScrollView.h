#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class UIScrollView;

// Lets touches on an item drag the scroll view it lies in.
class UIDragScrollView : public Component, public UIEventHandler {
    ENGINE_COMPONENT(UIDragScrollView)
    void fields(FieldVisitor& v) override { v("scrollView", scrollView); }

    Ref<UIScrollView> scrollView;

    void onPress(bool pressed) override;
    void onDrag(glm::vec2 delta) override;

private:
    UIScrollView* target();
};

} // namespace engine
