#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

// The analytics names a button carries for the screen that counts its presses.
class UIButtonSendCount : public engine::Component {
    ENGINE_COMPONENT(UIButtonSendCount)
    void fields(engine::FieldVisitor& v) override {
        v("IdString", IdString);
        v("toPanelString", toPanelString);
    }

    std::vector<std::string> IdString = std::vector<std::string>(2);
    std::string toPanelString;
};
