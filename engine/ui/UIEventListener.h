#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIEventHandler.h"

#include <glm/glm.hpp>

namespace engine {

class GameObject;

// Touch notifications of one object as events anyone can join: UIEventListener::get(obj).onClick.
class UIEventListener : public Component, public UIEventHandler {
    ENGINE_COMPONENT(UIEventListener)
    // The object's listener, added when it has none.
    static UIEventListener& get(GameObject& object);

    Event<GameObject&> clicked;
    Event<GameObject&, bool> pressed;
    Event<GameObject&, bool> hovered;
    Event<GameObject&> dragStarted;
    Event<GameObject&, glm::vec2> dragged;
    Event<GameObject&> dragEnded;

    void onPress(bool down) override { pressed.raise(gameObject(), down); }
    void onClick() override { clicked.raise(gameObject()); }
    void onHover(bool over) override { hovered.raise(gameObject(), over); }
    void onDragStart() override { dragStarted.raise(gameObject()); }
    void onDrag(glm::vec2 delta) override { dragged.raise(gameObject(), delta); }
    void onDragEnd() override { dragEnded.raise(gameObject()); }
};

} // namespace engine
