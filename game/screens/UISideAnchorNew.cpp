/*
 * Computes a point on the screen's edge in the root's own units, turns it into a world position
 * and moves the object there, once at start and again in every late update, so a change of screen
 * shape is followed.
 */
#include "game/screens/UISideAnchorNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIRoot.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(UISideAnchorNew);

void UISideAnchorNew::fields(engine::FieldVisitor& v) {
    v("side", side);
    v("pixelOffset", pixelOffset);
}

void UISideAnchorNew::Place() {
    if (!root_) {
        root_ = gameObject().getComponentInParent<engine::UIRoot>();
    }
    engine::UIRoot* root = root_.get();
    if (!root) {
        return;
    }
    const float height = static_cast<float>(root->activeHeight());
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(engine::Screen::height(), 1));
    // The root's origin is taken as the screen's centre. A height of 1200 at aspect 0.5 gives
    // halves of 300 and 600, so BottomRight with offset (20, 30) lands at (280, -570).
    const float halfW = height * aspect * 0.5f, halfH = height * 0.5f;
    glm::vec3 p{0};
    switch (side) {
    case Side::BottomLeft:
        p = {-halfW + pixelOffset.x, -halfH + pixelOffset.y, 0};
        break;
    case Side::Left:
        p = {-halfW + pixelOffset.x, pixelOffset.y, 0};
        break;
    case Side::BottomRight:
        p = {halfW - pixelOffset.x, -halfH + pixelOffset.y, 0};
        break;
    case Side::Right:
        p = {halfW - pixelOffset.x, pixelOffset.y, 0};
        break;
    case Side::Bottom:
        p = {pixelOffset.x, -halfH + pixelOffset.y, 0};
        break;
    }
    const glm::vec3 world = root->transform().transformPoint(p);
    // Placing runs every frame, so the transform is written only when the position differs.
    if (world != gameObject().transform().position()) {
        gameObject().transform().setPosition(world);
    }
}
