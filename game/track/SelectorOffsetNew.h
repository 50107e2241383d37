#pragma once

#include "engine/core/Component.h"

// Moves its object to a random one of the allowed lanes when its piece is laid.
class SelectorOffsetNew : public engine::Component {
    ENGINE_COMPONENT(SelectorOffsetNew)

    struct RandomOffsets {
        bool left = true;
        bool mid = true;
        bool right = true;
        void fields(engine::FieldVisitor& v) {
            v("left", left);
            v("mid", mid);
            v("right", right);
        }
    };
    RandomOffsets randomOffsets;

    void fields(engine::FieldVisitor& v) override { v("randomOffsets", randomOffsets); }
    void ChooseRandomOffset();
};
