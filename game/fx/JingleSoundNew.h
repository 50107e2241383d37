#pragma once

#include "game/fx/LoopSoundNew.h"

// The unlock, chest-open and chest-show jingles: a 4 s return after a 3 s pause. They
// differ only in the name of their clip's field.
class JingleSoundNew : public LoopSoundNew {
public:
    void fields(engine::FieldVisitor& v) override;

protected:
    Settings settings() const override { return {}; }
};
