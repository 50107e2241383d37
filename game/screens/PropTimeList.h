#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

class ActivePropNew;

// The in-run display's list of active power-up timers. It keeps the power-ups pushed
// during the run; their timer rows are drawn by the power-up display.
class PropTimeList : public engine::Component {
    ENGINE_COMPONENT(PropTimeList)

    void PushPropTimeItem(const std::shared_ptr<ActivePropNew>& prop);
    void Clear();
    const std::vector<std::shared_ptr<ActivePropNew>>& Items() const { return items_; }

private:
    std::vector<std::shared_ptr<ActivePropNew>> items_;
};
