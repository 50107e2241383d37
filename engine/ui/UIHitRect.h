#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class UIPanel;

// The rectangle of an object that catches touches, in the object's space. Without it an
// object receives no touch notifications.
class UIHitRect : public Component {
    ENGINE_COMPONENT(UIHitRect)
    void fields(FieldVisitor& v) override {
        v("center", center);
        v("size", size);
    }
    void onEnable() override;
    void onDisable() override;

    glm::vec3 center{0};
    glm::vec3 size{100, 100, 0};

    // Sizes the rectangle to the widget on the same object; false when there is none.
    bool fitToWidget();
    bool contains(const glm::vec3& worldPoint) const;
    UIPanel* panel() const;
    // The depth of the widget on the object, else of the nearest widget below it, else 0.
    int widgetDepth() const;

private:
    mutable Ref<UIPanel> panel_;
    mutable bool panelSearched_ = false;
};

} // namespace engine
