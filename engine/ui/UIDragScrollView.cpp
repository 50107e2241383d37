/*
 * Forwards presses and drags on an item to its scroll view, found among the parents when none is
 * set.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UIDragScrollView);

UIScrollView* UIDragScrollView::target() {
    if (!scrollView) {
        scrollView = getComponentInParent<UIScrollView>();
    }
    return scrollView.get();
}

void UIDragScrollView::onPress(bool pressed) {
    // A view on this very object is skipped, so press reaches only a view that sits on another
    // object.
    if (UIScrollView* s = target(); s && &s->gameObject() != &gameObject()) {
        s->press(pressed);
    }
}

void UIDragScrollView::onDrag(glm::vec2 delta) {
    if (UIScrollView* s = target(); s && &s->gameObject() != &gameObject()) {
        s->drag(delta);
    }
}

} // namespace engine
