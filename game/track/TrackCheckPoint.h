#pragma once

#include "engine/core/FieldVisitor.h"

// A place the first-run track sends the runner back to; Z is along the piece.
struct TrackCheckPoint {
    float y = 0;
    float Z = 0;

    void fields(engine::FieldVisitor& v) {
        v("y", y);
        v("Z", Z);
    }
};
