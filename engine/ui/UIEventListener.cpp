/*
 * Returns the listener an object already has before adding one, so repeated calls join the same
 * events.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UIEventListener);

UIEventListener& UIEventListener::get(GameObject& object) {
    if (auto* l = object.getComponent<UIEventListener>()) {
        return *l;
    }
    return object.addComponent<UIEventListener>();
}

} // namespace engine
