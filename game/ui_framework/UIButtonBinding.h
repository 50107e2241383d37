#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace engine {
class GameObject;
}

// Joins a tap on an interface object to a screen's handler: the object's UIButton when it
// has one (so the desktop keys, which press that button, reach the handler too), else its
// touch listener. The subscription ends the binding when its holder goes away.
class UIButtonBinding {
public:
    // An empty subscription when there is no object.
    static engine::Subscription OnClick(engine::GameObject* button, std::function<void()> handler);
};
