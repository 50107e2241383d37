#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>

// One ridden-object clip and the runner clip played with it, both as clip resource
// paths; lists of pairs make up the board and raft clip sets.
struct AnimationPairNew {
    std::string helmetAnimationClip;    // may be empty: the ridden object plays nothing
    std::string characterAnimationClip; // required

    void fields(engine::FieldVisitor& v) {
        v("helmetAnimationClip", helmetAnimationClip);
        v("characterAnimationClip", characterAnimationClip);
    }
};
