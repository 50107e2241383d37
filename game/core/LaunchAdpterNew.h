#pragma once

#include "engine/core/Component.h"

// A marker on the object the launch sequence adapts to the device.
class LaunchAdpterNew : public engine::Component {
    ENGINE_COMPONENT(LaunchAdpterNew)
};
