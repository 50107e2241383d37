#pragma once

#include "engine/core/Component.h"

// The coin and key counter bar that screens open at their top. Only the component the
// base screen hands out lives here; its counters belong to the screens that show it.
class CoinKeyTopBox : public engine::Component {
    ENGINE_COMPONENT(CoinKeyTopBox)
};
