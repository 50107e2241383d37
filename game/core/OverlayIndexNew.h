#pragma once

#include "engine/core/Component.h"

// The index of an item in a carousel, read back from the centred item.
class OverlayIndexNew : public engine::Component {
    ENGINE_COMPONENT(OverlayIndexNew)
    int index = 0;
    void fields(engine::FieldVisitor& v) override { v("index", index); }
};
