#pragma once

#include "engine/core/Component.h"

// A marker that scenes put on objects other code looks for.
class FlagObjectNew : public engine::Component {
    ENGINE_COMPONENT(FlagObjectNew)
};
