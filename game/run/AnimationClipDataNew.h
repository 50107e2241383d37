#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>
#include <vector>

// The rest values of a model's bones: for each entry the transform at `path` and the
// value its property takes at rest, so that a body can be put back at rest.
struct AnimationClipDataNew {
    struct ClipDataNew {
        float startValue = 0;
        std::string propertyName;
        std::string path;
        void fields(engine::FieldVisitor& v) {
            v("startValue", startValue);
            v("propertyName", propertyName);
            v("path", path);
        }
    };
    std::vector<ClipDataNew> datas;
    void fields(engine::FieldVisitor& v) { v("datas", datas); }
};
