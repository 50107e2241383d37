/*
 * Rescales an object's position once from design size to screen size, separately for each axis
 * that is switched on.
 */
#include "game/ui_framework/AutoSetUIPos.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(AutoSetUIPos);

void AutoSetUIPos::fields(engine::FieldVisitor& v) {
    v("DesignSize", DesignSize);
    v("AutoSetX", AutoSetX);
    v("AutoSetY", AutoSetY);
}

engine::Routine AutoSetUIPos::Place() {
    co_await engine::nextFrame();
    glm::vec3 p = transform().position();
    // A design size of 0 has no share to take: that axis stays.
    if (AutoSetX && DesignSize.x != 0) {
        // A design x of 360 out of 720 is half the width, so on a screen 1080 wide it becomes 540.
        p.x = p.x / DesignSize.x * static_cast<float>(engine::Screen::width());
    }
    if (AutoSetY && DesignSize.y != 0) {
        p.y = p.y / DesignSize.y * static_cast<float>(engine::Screen::height());
    }
    transform().setPosition(p);
}
