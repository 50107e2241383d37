#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

#include <functional>
#include <glm/glm.hpp>

class UIDragBase : public engine::Component, public engine::UIEventHandler {
public:
    void fields(engine::FieldVisitor& v) override { v("sensitivity", sensitivity); }

    bool mDragStart = false;
    glm::vec2 mMovemont{0};
    std::function<void(int)> onHandleDir;
    float sensitivity = 0;
};

// Turns a drag on its object into one swipe direction: 0 up, 1 down, 2 left, 3 right,
// once the drag is longer than `sensitivity`; one drag gives at most one swipe.
class UIDragNew : public UIDragBase {
    ENGINE_COMPONENT(UIDragNew)

    static constexpr int kNone = 4;

    void onDragStart() override;
    void onDrag(glm::vec2 delta) override;
    void onDragEnd() override { mDragStart = false; }
    int AnalysisDirction(glm::vec2 movement) const;
};
