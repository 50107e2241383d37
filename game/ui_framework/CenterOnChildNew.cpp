/*
 * Picks a child of this object and moves the scroll view's panel until that child is in the
 * middle. Enabling and the end of a drag lead to Recenter, taps to CenterOnClosestChildAtPosition,
 * and direct requests to CenterOnTransform. Each first gets the panel from findPanel, which also
 * fills mDrag for the later steps. mSelectedObject is set when a move starts; mCenteredObject
 * follows when the spring finishes.
 */
#include "game/ui_framework/CenterOnChildNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <cmath>
#include <limits>

ENGINE_REGISTER_COMPONENT(CenterOnChildNew);

engine::UIPanel* CenterOnChildNew::findPanel() {
    if (!mDrag) {
        if (searched_) {
            return nullptr;
        }
        // Set before the outcome is known, so a failed search is neither repeated nor logged
        // again.
        searched_ = true;
        auto* drag = getComponentInParent<engine::UIScrollView>();
        if (!drag) {
            engine::Log::warning(engine::Log::format(typeName(), " requires ",
                                                     engine::UIScrollView::kTypeName,
                                                     " on a parent object in order to work"));
            setEnabled(false);
            return nullptr;
        }
        mDrag = engine::Ref<engine::UIScrollView>(drag);
        engine::Ref<CenterOnChildNew> me(this);
        // Removes every earlier subscriber of this scroll view, so other listeners must subscribe
        // after this point. If mDrag was assigned from outside, this block is skipped and no drag
        // handler is attached.
        drag->onDragFinished.clear();
        drag->onDragFinished.subscribe([me] {
            if (me) {
                me->OnDragFinished();
            }
        });
    }
    return mDrag->panel();
}

glm::vec3 CenterOnChildNew::panelCenter(engine::UIPanel& panel) const {
    const glm::vec4 clip = panel.finalClipRegion();
    return panel.transform().transformPoint({clip.x, clip.y, 0});
}

glm::vec3 CenterOnChildNew::offsetTo(engine::UIPanel& panel, const engine::GameObject& item) const {
    const engine::Transform& t = panel.transform();
    glm::vec3 d =
        t.inverseTransformPoint(item.transform().position()) - t.inverseTransformPoint(panelCenter(panel));
    // An axis the view cannot scroll along is zeroed, so centring never pushes the panel sideways
    // out of its track.
    if (!mDrag->canMoveHorizontally()) {
        d.x = 0;
    }
    if (!mDrag->canMoveVertically()) {
        d.y = 0;
    }
    d.z = 0;
    return d;
}

void CenterOnChildNew::springTo(engine::UIPanel& panel, const engine::GameObject& item) {
    // The panel moves against the offset: an item 150 to the right of the centre, with the panel
    // at -40, gives a target of -190.
    const glm::vec3 target = panel.transform().localPosition() - offsetTo(panel, item);
    auto& spring = engine::SpringPanel::begin(panel.gameObject(), target, kSpringStrength);
    engine::Ref<CenterOnChildNew> me(this);
    spring.onFinished = [me] {
        if (me) {
            // Copies the selection as it stands at the finish, not the item this spring was
            // started for.
            me->mCenteredObject = me->mSelectedObject;
        }
    };
}

void CenterOnChildNew::Recenter() {
    engine::UIPanel* panel = findPanel();
    if (!panel) {
        return;
    }
    // Shifts the pick point against the momentum, so a flick favours the item it was bringing in.
    // Momentum 20 with momentumAmount 35 puts the point 70 to the left of the centre.
    const glm::vec3 pick = panelCenter(*panel) - mDrag->currentMomentum() * (mDrag->momentumAmount * 0.1f);
    // Cleared after its use above, so leftover momentum does not pull against the spring.
    mDrag->setCurrentMomentum(glm::vec3(0));
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& child : gameObject().children()) {
        const glm::vec3 d = child->transform().position() - pick;
        const float dist = glm::dot(d, d);
        // On equal distances the earlier child wins; with no children the selection becomes null
        // and nothing moves.
        if (dist < best) {
            best = dist;
            nearest = child.get();
        }
    }
    mSelectedObject = engine::Ref<engine::GameObject>(nearest);
    if (nearest) {
        springTo(*panel, *nearest);
    }
}

bool CenterOnChildNew::CenterOnClosestChildAtPosition(glm::vec2 s) {
    engine::UIPanel* panel = findPanel();
    if (!panel) {
        return false;
    }
    // At least 1, because the width is a divisor below.
    const float screenWidth = static_cast<float>(std::max(engine::Screen::width(), 1));
    float unitsPerPixel = 1;
    if (auto* controller = UIScreenControllerNew::Instance(); controller && controller->root) {
        if (auto* uiRoot = controller->root->getComponent<engine::UIRoot>()) {
            unitsPerPixel = static_cast<float>(uiRoot->manualWidth) / screenWidth;
        }
    }
    // Turns the tap's pixels into panel units from the window's centre. With manualWidth 720 on a
    // screen 1080 wide, a tap at 810 lies 270 pixels to the right, which is 180 units. The tap's y
    // plays no part.
    const float x = panel->finalClipRegion().x + (s.x - screenWidth / 2) * unitsPerPixel;
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& child : gameObject().children()) {
        const float d = std::abs(child->transform().localPosition().x - x);
        if (d < best) {
            best = d;
            nearest = child.get();
        }
    }
    if (!nearest) {
        return false;
    }
    if (nearest == mSelectedObject.get() && nearest == mCenteredObject.get()) {
        return true;
    }
    // Nothing counts as centred until the new spring finishes.
    mCenteredObject = engine::Ref<engine::GameObject>();
    characterWasClicked = true;
    // Must be read before the selection is overwritten, or the result would be true for every tap.
    const bool wasSelected = nearest == mSelectedObject.get();
    mSelectedObject = engine::Ref<engine::GameObject>(nearest);
    springTo(*panel, *nearest);
    return wasSelected;
}

void CenterOnChildNew::CenterOnTransform(engine::GameObject& item, bool instant) {
    engine::UIPanel* panel = findPanel();
    if (!panel || item.parent() != &gameObject()) {
        return;
    }
    mDrag->setCurrentMomentum(glm::vec3(0));
    mSelectedObject = engine::Ref<engine::GameObject>(&item);
    const glm::vec3 d = offsetTo(*panel, item);
    if (!instant) {
        springTo(*panel, item);
        return;
    }
    // The clip offset and the panel move by opposite amounts, so the window stays in place while
    // its content jumps. For d of 150 the offset grows by 150 and the panel goes 150 to the left.
    panel->setClipOffset(panel->clipOffset() + glm::vec2(d));
    panel->transform().setLocalPosition(panel->transform().localPosition() - d);
    mDrag->updateScrollbars();
}
