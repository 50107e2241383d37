/*
 * Subscribes a handler to the click event the object offers; the caller must keep the returned
 * subscription for as long as it wants the taps.
 */
#include "game/ui_framework/UIButtonBinding.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"

engine::Subscription UIButtonBinding::OnClick(engine::GameObject* button, std::function<void()> handler) {
    if (!button) {
        return {};
    }
    if (auto* click = button->getComponent<engine::UIButton>()) {
        return {click->clicked, click->clicked.subscribe(std::move(handler))};
    }
    auto& listener = engine::UIEventListener::get(*button);
    // This event passes the object along, so a wrapper drops it.
    return {listener.clicked,
            listener.clicked.subscribe([handler = std::move(handler)](engine::GameObject&) { handler(); })};
}
