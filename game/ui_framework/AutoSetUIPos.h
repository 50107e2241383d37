#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

// Places an object given in design pixels at the same share of the real screen, one frame
// after it starts (once the layout above it has settled).
class AutoSetUIPos : public engine::Component {
    ENGINE_COMPONENT(AutoSetUIPos)
    void fields(engine::FieldVisitor& v) override;
    void start() override { startRoutine(Place()); }

    glm::vec2 DesignSize{720, 1280};
    bool AutoSetX = false;
    bool AutoSetY = false;

private:
    engine::Routine Place();
};
