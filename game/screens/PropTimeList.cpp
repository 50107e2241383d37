#include "game/screens/PropTimeList.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(PropTimeList);

void PropTimeList::PushPropTimeItem(const std::shared_ptr<ActivePropNew>& prop) {
    // The same power-up again refreshes its entry rather than adding a second one.
    if (prop && std::find(items_.begin(), items_.end(), prop) == items_.end()) {
        items_.push_back(prop);
    }
}

void PropTimeList::Clear() {
    items_.clear();
}
