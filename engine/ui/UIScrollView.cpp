/*
 * Scrolls content by moving its own transform and shifting the panel's clip offset the opposite
 * way, so the window stays in place while the content slides. press and drag follow the finger and
 * gather momentum; lateUpdate then spends it and pulls the content back inside the panel, by a
 * spring or at once. The content's bounds are cached and measured again after a press or
 * resetPosition. Scroll bars are written from the resulting position.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollBar.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIScrollView);

namespace {
constexpr float kDampening = 9.0f;

// The way a momentum covers in dt and its decay, as a per-millisecond spring would.
glm::vec3 dampen(glm::vec3& momentum, float dt) {
    // Each millisecond keeps 0.991 of the momentum, and the travel is the integral of that decay.
    // Over 100 ms total is about 0.405, so the way covered is (0.405 - 1) / ln(0.991), about 65.8,
    // times 0.06: some 3.95 times the starting momentum.
    float factor = 1.0f - kDampening * 0.001f;
    float ms = std::round(dt * 1000.0f);
    float total = std::pow(factor, ms);
    glm::vec3 travel = momentum * ((total - 1.0f) / std::log(factor));
    momentum *= total;
    return travel * 0.06f;
}
} // namespace

void UIScrollView::fields(FieldVisitor& v) {
    v("movement", movement);
    v("dragEffect", dragEffect);
    v("restrictWithinPanel", restrictWithinPanel);
    v("disableDragIfFits", disableDragIfFits);
    v("momentumAmount", momentumAmount);
    v("customMovement", customMovement);
    v("contentPivot", contentPivot);
    v("horizontalScrollBar", horizontalScrollBar);
    v("verticalScrollBar", verticalScrollBar);
}

UIPanel* UIScrollView::panel() const {
    // Looked up on first use, and again on later calls while none is found.
    if (!panel_) {
        panel_ = getComponent<UIPanel>();
    }
    return panel_.get();
}

bool UIScrollView::canMoveHorizontally() const {
    return movement == UIScrollMovement::Horizontal || movement == UIScrollMovement::Unrestricted ||
           (movement == UIScrollMovement::Custom && customMovement.x != 0);
}

bool UIScrollView::canMoveVertically() const {
    return movement == UIScrollMovement::Vertical || movement == UIScrollMovement::Unrestricted ||
           (movement == UIScrollMovement::Custom && customMovement.y != 0);
}

void UIScrollView::start() {
    updateScrollbars();
}

UIBounds UIScrollView::bounds() {
    if (boundsValid_) {
        return bounds_;
    }
    // Set even if no widget turns up, so an empty, invalid result is cached as well.
    boundsValid_ = true;
    bounds_ = {};
    const Transform& self = transform();
    for (UIWidget* w : gameObject().getComponentsInChildren<UIWidget>()) {
        // A widget on the view's own object is not content and would distort the measure.
        if (&w->gameObject() == &gameObject()) {
            continue;
        }
        for (const glm::vec3& c : w->worldCorners()) {
            // Kept in the view's local space, so scrolling the view does not make the cached
            // bounds stale.
            bounds_.encapsulate(self.inverseTransformPoint(c));
        }
    }
    return bounds_;
}

bool UIScrollView::shouldMove() {
    if (!disableDragIfFits) {
        return true;
    }
    UIPanel* p = panel();
    UIBounds b = bounds();
    if (!p || !b.valid) {
        return false;
    }
    glm::vec4 clip = p->finalClipRegion();
    // The soft border takes room on both sides, hence the doubling: a clip 400 wide with softness
    // 10 leaves 380, and content must exceed 380.5 to scroll. The half unit absorbs rounding.
    glm::vec2 soft = p->hasClipping() ? p->clipSoftness() * 2.0f : glm::vec2(0);
    return (canMoveHorizontally() && b.size().x > clip.z - soft.x + 0.5f) ||
           (canMoveVertically() && b.size().y > clip.w - soft.y + 0.5f);
}

glm::vec3 UIScrollView::constrainAxes(glm::vec3 d) const {
    switch (movement) {
    case UIScrollMovement::Horizontal:
        return {d.x, 0, 0};
    case UIScrollMovement::Vertical:
        return {0, d.y, 0};
    case UIScrollMovement::Custom:
        return {d.x * customMovement.x, d.y * customMovement.y, 0};
    case UIScrollMovement::Unrestricted:
        break;
    }
    return {d.x, d.y, 0};
}

void UIScrollView::moveRelative(const glm::vec3& relative) {
    transform().setLocalPosition(transform().localPosition() + relative);
    if (UIPanel* p = panel()) {
        // Moving the content by 30 shifts the clip offset by -30, which cancels the panel's own
        // movement.
        p->setClipOffset(p->clipOffset() - glm::vec2(relative));
    }
    updateScrollbars();
}

void UIScrollView::moveAbsolute(const glm::vec3& absolute) {
    const Transform* parent = transform().parent();
    // Converting the origin as well and subtracting it removes the parent's translation, turning a
    // point conversion into one for a displacement.
    glm::vec3 a = parent ? parent->inverseTransformPoint(absolute) : absolute;
    glm::vec3 b = parent ? parent->inverseTransformPoint(glm::vec3(0)) : glm::vec3(0);
    moveRelative(a - b);
}

void UIScrollView::setDragAmount(float x, float y, bool update) {
    UIPanel* p = panel();
    UIBounds b = bounds();
    if (!p || !b.valid) {
        return;
    }
    glm::vec4 clip = p->finalClipRegion();
    glm::vec2 half{clip.z * 0.5f, clip.w * 0.5f};
    if (p->hasClipping()) {
        half -= p->clipSoftness();
    }
    // These are the view centre's limits. Content from 0 to 1000 in a view 400 wide gives 200 and
    // 800, so x = 0.5 aims at 500. If the clip centre is at 200, the content moves by -300.
    float left = b.min.x + half.x, right = b.max.x - half.x;
    float bottom = b.min.y + half.y, top = b.max.y - half.y;
    // y runs downwards: 0 shows the top of the content and 1 the bottom.
    float ox = left + (right - left) * x, oy = top + (bottom - top) * y;
    glm::vec3 d{canMoveHorizontally() ? clip.x - ox : 0.0f, canMoveVertically() ? clip.y - oy : 0.0f, 0};
    // A running spring or leftover momentum would carry the content away from the position set
    // here.
    SpringPanel::stop(gameObject());
    momentum_ = glm::vec3(0);
    transform().setLocalPosition(transform().localPosition() + d);
    p->setClipOffset(p->clipOffset() - glm::vec2(d));
    // Passing false moves the content without writing back to the scroll bars.
    if (update) {
        updateScrollbars();
    }
}

void UIScrollView::resetPosition() {
    invalidateBounds();
    glm::vec2 po = UIWidget::pivotOffset(contentPivot);
    // setDragAmount counts y from the top, so the pivot's y is turned round.
    setDragAmount(po.x, 1 - po.y, true);
}

bool UIScrollView::restrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    UIPanel* p = panel();
    UIBounds b = bounds();
    if (!p || !b.valid) {
        return false;
    }
    glm::vec2 c =
        p->calculateConstrainOffset(glm::vec2(b.min), glm::vec2(b.max), UIWidget::pivotOffset(contentPivot));
    if (!horizontal || !canMoveHorizontally()) {
        c.x = 0;
    }
    if (!vertical || !canMoveVertically()) {
        c.y = 0;
    }
    // This compares a squared length, so offsets under about 0.32 units count as in place and do
    // not set off another correction.
    if (glm::dot(c, c) <= 0.1f) {
        return false;
    }
    if (!instant && dragEffect == UIDragEffect::MomentumAndSpring) {
        SpringPanel::begin(gameObject(), transform().localPosition() + glm::vec3(c, 0), 13);
        // The spring now owns the movement; remaining momentum would make lateUpdate move the
        // content against it.
        momentum_ = glm::vec3(0);
    } else {
        moveRelative(glm::vec3(c, 0));
        // Only the corrected axis stops, so the other can go on gliding.
        if (std::abs(c.x) > 0.01f) {
            momentum_.x = 0;
        }
        if (std::abs(c.y) > 0.01f) {
            momentum_.y = 0;
        }
    }
    return true;
}

void UIScrollView::updateScrollbars() {
    UIPanel* p = panel();
    if (!p || (!horizontalScrollBar && !verticalScrollBar)) {
        return;
    }
    UIBounds b = bounds();
    if (!b.valid) {
        return;
    }
    glm::vec4 clip = p->finalClipRegion();
    auto apply = [](UIProgressBar* bar, float before, float after, float content, float view) {
        if (!bar) {
            return;
        }
        // With 150 units hidden before the view and 450 after, the value is 150 / 600 = 0.25;
        // content of 1000 in a view of 400 gives a thumb of 0.4. Content that fits hides nothing
        // and gives 0.
        float hidden = before + after;
        bar->setValue(hidden > 0.001f ? std::clamp(before / hidden, 0.0f, 1.0f) : 0.0f);
        if (auto* sb = dynamic_cast<UIScrollBar*>(bar)) {
            sb->setBarSize(content > 0 ? std::clamp(view / content, 0.0f, 1.0f) : 1.0f);
        }
    };
    apply(horizontalScrollBar.get(), (clip.x - clip.z * 0.5f) - b.min.x, b.max.x - (clip.x + clip.z * 0.5f),
          b.size().x, clip.z);
    // The part above the view is passed as before, so the vertical bar reads 0 at the top.
    apply(verticalScrollBar.get(), b.max.y - (clip.y + clip.w * 0.5f), (clip.y - clip.w * 0.5f) - b.min.y,
          b.size().y, clip.w);
}

void UIScrollView::press(bool pressed) {
    if (pressed) {
        // A touch catches moving content, and the bounds are measured afresh for the new gesture.
        momentum_ = glm::vec3(0);
        SpringPanel::stop(gameObject());
        invalidateBounds();
        pressed_ = true;
        dragStarted_ = false;
        return;
    }
    pressed_ = false;
    UIPanel* p = panel();
    if (restrictWithinPanel && p && p->constrains()) {
        // Without a drag effect the content jumps back at once; otherwise restrictWithinBounds
        // picks spring or jump.
        restrictWithinBounds(dragEffect == UIDragEffect::None, canMoveHorizontally(), canMoveVertically());
    }
    if (dragStarted_) {
        dragStarted_ = false;
        onDragFinished.raise();
    }
}

void UIScrollView::drag(glm::vec2 screenDelta) {
    if (!pressed_ || !shouldMove()) {
        return;
    }
    if (!dragStarted_) {
        dragStarted_ = true;
        onDragStarted.raise();
    }
    const Transform* parent = transform().parent();
    glm::vec3 scale = parent ? parent->lossyScale() : glm::vec3(1);
    // Converts pixels to the parent's units: 30 pixels under a scale of 0.5 move 60 units. A zero
    // scale gives no movement instead of a division by zero.
    glm::vec3 offset = constrainAxes(
        {scale.x != 0 ? screenDelta.x / scale.x : 0.0f, scale.y != 0 ? screenDelta.y / scale.y : 0.0f, 0});
    UIPanel* p = panel();
    if (dragEffect == UIDragEffect::MomentumAndSpring && restrictWithinPanel && p && p->constrains()) {
        // Beyond the edge the content follows at half the speed, like a rubber band.
        UIBounds b = bounds();
        glm::vec2 c = b.valid ? p->calculateConstrainOffset(glm::vec2(b.min), glm::vec2(b.max),
                                                            UIWidget::pivotOffset(contentPivot))
                              : glm::vec2(0);
        if (std::abs(c.x) > 0.01f) {
            offset.x *= 0.5f;
        }
        if (std::abs(c.y) > 0.01f) {
            offset.y *= 0.5f;
        }
    }
    if (dragEffect != UIDragEffect::None) {
        // Adds to what earlier drags left after decay: an offset of 10 with momentumAmount 35 adds
        // 10 * 0.35 * 0.67, about 2.35. It uses the offset already halved beyond the edge.
        momentum_ = momentum_ + (offset * (0.01f * momentumAmount)) * 0.67f;
    }
    moveRelative(offset);
    moving_ = true;
}

void UIScrollView::lateUpdate() {
    // Unscaled time keeps scrolling alive while game time is slowed or paused.
    float dt = Engine::current().time().unscaledDeltaTime;
    if (pressed_) {
        dampen(momentum_, dt); // only the latest movement counts when the finger lifts
        return;
    }
    if (glm::length(momentum_) > 0.0001f) {
        glm::vec3 offset = dampen(momentum_, dt);
        moveRelative(offset);
        UIPanel* p = panel();
        if (restrictWithinPanel && p && p->constrains()) {
            // If this starts a spring it also clears the momentum, so the next frame takes the
            // path below.
            restrictWithinBounds(false, canMoveHorizontally(), canMoveVertically());
        }
        onMomentumMove.raise();
        return;
    }
    momentum_ = glm::vec3(0);
    auto* spring = getComponent<SpringPanel>();
    // The stop is reported once per movement, and only after both the momentum and any spring have
    // finished.
    if (moving_ && !(spring && spring->enabled())) {
        moving_ = false;
        onStoppedMoving.raise();
    }
}

} // namespace engine
