#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIBounds.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIWidget.h"

#include <glm/glm.hpp>

namespace engine {

class UIPanel;
class UIProgressBar;

enum class UIScrollMovement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
enum class UIDragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };

// Drags the content of a clipped panel: the panel moves and its clip offset moves back, so
// the window stays and the content slides. Released content keeps its momentum and springs
// back inside the window.
class UIScrollView : public Component, public UIEventHandler {
    ENGINE_COMPONENT(UIScrollView)
    void fields(FieldVisitor& v) override;
    void start() override;
    void lateUpdate() override;

    UIScrollMovement movement = UIScrollMovement::Horizontal;
    UIDragEffect dragEffect = UIDragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float momentumAmount = 35;
    glm::vec2 customMovement{1, 0};
    // Where content smaller than the window rests.
    UIPivot contentPivot = UIPivot::TopLeft;
    Ref<UIProgressBar> horizontalScrollBar;
    Ref<UIProgressBar> verticalScrollBar;

    Event<> onDragStarted;
    Event<> onDragFinished;
    Event<> onMomentumMove;
    Event<> onStoppedMoving;

    UIPanel* panel() const;
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    bool isDragging() const { return pressed_ && dragStarted_; }
    // Content larger than the window along a movable axis (always true unless disableDragIfFits).
    bool shouldMove();
    const glm::vec3& currentMomentum() const { return momentum_; }
    void setCurrentMomentum(const glm::vec3& m) { momentum_ = m; }

    // The content's box in the panel's space; kept until invalidated.
    virtual UIBounds bounds();
    void invalidateBounds() { boundsValid_ = false; }
    // Moves the content by an offset in the panel's parent space.
    virtual void moveRelative(const glm::vec3& relative);
    // Moves the content by a world-space offset.
    void moveAbsolute(const glm::vec3& absolute);
    // Shows the part (x, y) of the content: 0 the left / top edge, 1 the right / bottom edge.
    void setDragAmount(float x, float y, bool updateScrollbars);
    // Back to the content's pivot edge.
    void resetPosition();
    // Brings the content inside the window, springing unless `instant`; true when it moved.
    bool restrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true);
    void updateScrollbars();
    void press(bool pressed);
    // A pointer movement in screen pixels.
    void drag(glm::vec2 screenDelta);

    void onPress(bool pressed) override { press(pressed); }
    void onDrag(glm::vec2 delta) override { drag(delta); }

protected:
    UIBounds bounds_;
    bool boundsValid_ = false;

private:
    glm::vec3 constrainAxes(glm::vec3 d) const;

    mutable Ref<UIPanel> panel_;
    glm::vec3 momentum_{0};
    bool pressed_ = false;
    bool dragStarted_ = false;
    bool moving_ = false;
};

} // namespace engine
