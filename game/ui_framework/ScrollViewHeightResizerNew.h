#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class UIPanel;
} // namespace engine

class ScrollViewHeightResizerBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::GameObject> _scrollBar;
    engine::Ref<engine::GameObject> _scrollCollider;
    engine::Ref<engine::UIPanel> _scrollPanel;
    bool isCalculated = false;
    engine::Ref<engine::GameObject> _grid;
    bool rearrange = false;
    float _staticObjectsHeight = 0;
    float _zDepth = 0;
    float _centerOffset = 0;
    bool _addBottomcollider = false;
    bool _addTopCollider = false;
};

// Fits a vertical list between the fixed header and footer of the screen: the window
// takes the design height less the fixed parts, and optional blockers catch touches
// above and below it.
class ScrollViewHeightResizerNew : public ScrollViewHeightResizerBase {
    ENGINE_COMPONENT(ScrollViewHeightResizerNew)
    void start() override;
    void update() override;

    float Height() const { return _staticObjectsHeight; }
    void Height(float h) { _staticObjectsHeight = h; }
    void Rearrange();
    glm::vec3 scrollPanelPosition();
    glm::vec4 clipping();

private:
    void AddColliders();
    void addBlocker(const char* name, float height, float y);
    bool collidersAdded_ = false;
};
