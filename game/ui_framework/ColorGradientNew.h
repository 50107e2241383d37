#pragma once

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

#include <vector>

// A colour gradient as artists author it: colour keys at times 0..1, blended linearly
// between neighbours and held past the first and last keys. With no keys it is white.
struct ColorGradientNew {
    struct Key {
        float time = 0;
        engine::Color color = engine::Color::white();
        void fields(engine::FieldVisitor& v) {
            v("time", time);
            v("color", color);
        }
    };

    std::vector<Key> keys;

    void fields(engine::FieldVisitor& v) { v("keys", keys); }
    engine::Color Evaluate(float t) const;
};
