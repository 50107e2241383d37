/*
 * Routes pointers to interface objects and keeps the panels' draw calls up to date. In the physics
 * step it polls the pointer source, finds the object under each new touch by raycast and sends
 * that object the press, drag and click notifications until the touch ends. In the render step it
 * sorts the panels, lets them rebuild and numbers their draw calls. Panels, hit rectangles and
 * cameras are held as plain pointers, so each must be removed before it is destroyed.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDrawCall.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UIInputPointerSource.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <tuple>

namespace engine {

UISystem& UISystem::of(Engine& engine) {
    if (UISystem* s = engine.system<UISystem>()) {
        return *s;
    }
    return engine.addSystem<UISystem>();
}

// Unlike of(), this does not create the system, so the result may be null.
UISystem* UISystem::find(Engine& engine) {
    return engine.system<UISystem>();
}

UISystem::UISystem() = default;

// Systems go only when the engine does, after its last frame; the render system (added
// before this one) is gone by then, so the overlay is not removed from it here.
UISystem::~UISystem() = default;

// Runs at every physics step, so an input or render system that appears later is still picked up.
// Once setPointerSource has been called no default source is made, even if the source given was
// null.
void UISystem::attachBackEnds(Engine& engine) {
    if (ownSource_ && !source_ && InputSystem::current()) {
        source_ = std::make_shared<UIInputPointerSource>();
    }
    if (!renderer_) {
        if (RenderSystem* render = engine.system<RenderSystem>(); render && render->drawsFrames()) {
            renderer_ = std::make_unique<UIRenderer>(engine);
            render->addOverlay(*renderer_);
        }
    }
}

template <class T> static void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}
template <class T> static void removeFrom(std::vector<T*>& list, T& item) {
    // Keeps the order of the remaining entries, on which raycast and mainCamera rely to settle
    // ties.
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

void UISystem::addPanel(UIPanel& p) {
    addOnce(panels_, p);
    panelsSorted_ = false;
}
void UISystem::removePanel(UIPanel& p) {
    removeFrom(panels_, p);
}
void UISystem::addHitRect(UIHitRect& h) {
    addOnce(hitRects_, h);
}
void UISystem::removeHitRect(UIHitRect& h) {
    removeFrom(hitRects_, h);
}
void UISystem::addCamera(UICamera& c) {
    addOnce(cameras_, c);
}
void UISystem::removeCamera(UICamera& c) {
    removeFrom(cameras_, c);
}

UICamera* UISystem::mainCamera() const {
    UICamera* best = nullptr;
    for (UICamera* c : cameras_) {
        // The strict comparison lets the camera enabled first win among equal depths.
        if (!best || c->depth > best->depth) {
            best = c;
        }
    }
    return best;
}

glm::vec3 UISystem::screenToWorld(glm::vec2 p) {
    // The origin is the middle of the screen: at 1920 x 1080 the point (960, 540) becomes (0, 0)
    // and (0, 0) becomes (-960, -540).
    return {p.x - static_cast<float>(Screen::width()) * 0.5f,
            p.y - static_cast<float>(Screen::height()) * 0.5f, 0};
}

// Each hit rectangle is judged through the deepest camera that receives its layer and contains the
// point; without such a camera it can't be hit.
GameObject* UISystem::raycast(glm::vec2 screenPos) const {
    glm::vec3 world = screenToWorld(screenPos);
    UIHitRect* best = nullptr;
    std::tuple<int, int, int> bestKey{};
    for (UIHitRect* h : hitRects_) {
        int layerBit = static_cast<int>(1u << (static_cast<unsigned>(h->gameObject().layer()) & 31u));
        const UICamera* camera = nullptr;
        for (UICamera* c : cameras_) {
            if ((c->eventReceiverMask & layerBit) && c->containsScreenPoint(screenPos) &&
                (!camera || c->depth > camera->depth)) {
                camera = c;
            }
        }
        if (!camera || !h->isActiveAndEnabled() || !h->contains(world)) {
            continue;
        }
        UIPanel* panel = h->panel();
        if (panel && !panel->isVisible(world)) {
            continue; // clipped away
        }
        // Compared from left to right, so camera depth outweighs panel depth, and that outweighs
        // widget depth: (0, 2, 1) beats (0, 1, 9).
        std::tuple<int, int, int> key{camera->depth, panel ? panel->depth() : 0, h->widgetDepth()};
        // Later registrations win ties, as the object added last is drawn on top.
        if (!best || key >= bestKey) {
            best = h;
            bestKey = key;
        }
    }
    return best ? &best->gameObject() : nullptr;
}

float UISystem::dragThreshold() const {
    UICamera* c = mainCamera();
    return c ? c->touchDragThreshold : 40.0f;
}

float UISystem::clickThreshold() const {
    UICamera* c = mainCamera();
    return c ? c->touchClickThreshold : 40.0f;
}

bool UISystem::isTouchOnInterface() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](auto& kv) { return kv.second.pressed.get() != nullptr; });
}

void UISystem::physicsStep(Engine& engine) {
    attachBackEnds(engine);
    if (!source_) {
        return;
    }
    for (const UIPointerState& s : source_->poll()) {
        if (s.phase == UIPointerPhase::Hover) {
            processHover(s.position);
        } else {
            processTouch(s);
        }
    }
    // A touch that went down on the interface stays the interface's until it lifts.
    for (auto& [id, t] : touches_) {
        // Touches that ended in this poll are already erased; processTouch consumed those itself.
        if (t.pressed) {
            source_->consume(id);
        }
    }
}

void UISystem::processHover(glm::vec2 pos) {
    // Hover stands still while any touch is down, even one that hit nothing.
    if (!touches_.empty()) {
        return;
    }
    GameObject* over = raycast(pos);
    if (over == hovered_.get()) {
        return;
    }
    notify(hovered_.get(), [](UIEventHandler& h) { h.onHover(false); });
    hovered_ = over;
    notify(over, [](UIEventHandler& h) { h.onHover(true); });
}

// Notifications go to the object that was pressed, even after the pointer has left it. The
// thresholds measure the net distance from the start, but clickable and dragStarted don't revert
// when the pointer comes back.
void UISystem::moveTouch(UITouch& t, glm::vec2 pos) {
    t.delta = pos - t.pos;
    t.pos = pos;
    t.totalDelta += t.delta;
    GameObject* pressed = t.pressed.get();
    if (!pressed) {
        return;
    }
    float total = glm::length(t.totalDelta);
    if (total > clickThreshold()) {
        t.clickable = false;
    }
    // With a threshold of 40, moves of 30 and then 20 the same way send nothing at first, then
    // onDragStart and onDrag(20); the first 30 are never delivered.
    if (!t.dragStarted && total > dragThreshold()) {
        t.dragStarted = true;
        notify(pressed, [](UIEventHandler& h) { h.onDragStart(); });
    }
    if (t.dragStarted && t.delta != glm::vec2(0)) {
        glm::vec2 d = t.delta;
        notify(t.pressed.get(), [d](UIEventHandler& h) { h.onDrag(d); });
    }
}

void UISystem::processTouch(const UIPointerState& s) {
    bool ending = s.phase == UIPointerPhase::Ended || s.phase == UIPointerPhase::Canceled;
    if (ending && !touches_.count(s.id)) {
        return; // went down before the interface was there; nothing of it is ours
    }
    // An unknown id counts as a new touch even if its first reported phase is not Began.
    bool began = s.phase == UIPointerPhase::Began || !touches_.count(s.id);
    if (began) {
        UITouch fresh;
        fresh.fingerId = s.id;
        fresh.pos = fresh.startPos = s.position;
        touches_[s.id] = fresh;
    }
    UITouch& t = touches_[s.id];
    // Lets handlers read the touch through currentTouch(). It points into touches_, so it is
    // cleared before the entry is erased.
    current_ = &t;
    if (began) {
        GameObject* hit = raycast(s.position);
        t.pressed = hit;
        t.current = hit;
        if (hovered_.get() != hit) {
            notify(hovered_.get(), [](UIEventHandler& h) { h.onHover(false); });
            hovered_ = hit;
        }
        notify(hit, [](UIEventHandler& h) { h.onPress(true); });
        if (hit) {
            source_->consume(s.id);
        }
    } else if (s.position != t.pos) {
        // Also runs for an ending touch that moved, so its last drag arrives before the release
        // and may still rule out the click.
        moveTouch(t, s.position);
    }
    if (s.phase == UIPointerPhase::Ended || s.phase == UIPointerPhase::Canceled) {
        GameObject* under = raycast(s.position);
        t.current = under;
        GameObject* pressed = t.pressed.get();
        if (pressed) {
            source_->consume(s.id);
            // The order is release, drag end, click. t.pressed is read again for each notification
            // because a handler may have destroyed the object.
            notify(pressed, [](UIEventHandler& h) { h.onPress(false); });
            if (t.dragStarted) {
                notify(t.pressed.get(), [](UIEventHandler& h) { h.onDragEnd(); });
            }
            // A click needs a real end and not a cancel, a touch that stayed within the click
            // threshold, and the same object under the pointer at the end.
            if (s.phase == UIPointerPhase::Ended && t.clickable && under == pressed) {
                notify(t.pressed.get(), [](UIEventHandler& h) { h.onClick(); });
            }
        }
        current_ = nullptr;
        touches_.erase(s.id);
        return;
    }
    current_ = nullptr;
}

void UISystem::updatePanels() {
    if (!panelsSorted_) {
        std::stable_sort(panels_.begin(), panels_.end(), [](const UIPanel* a, const UIPanel* b) {
            return a->depth() != b->depth() ? a->depth() < b->depth() : a->sequence() < b->sequence();
        });
        panelsSorted_ = true;
    }
    rebuilt_ = 0;
    for (UIPanel* p : panels_) {
        rebuilt_ += p->updateDrawCalls() ? 1 : 0;
    }
    int queue = UIDrawCall::kFirstRenderQueue;
    // A second pass, since numbering needs the draw calls of the finished rebuild; the one queue
    // counter is handed from panel to panel in sorted order.
    for (UIPanel* p : panels_) {
        p->orderDrawCalls(queue);
    }
}

void UISystem::updatePanelsOnce(std::uint64_t frame) {
    // updatedFrame_ starts at the largest value, so frame 0 is updated too. A direct
    // updatePanels() call is not recorded here.
    if (frame != updatedFrame_) {
        updatedFrame_ = frame;
        updatePanels();
    }
}

void UISystem::render(Engine& engine) {
    updatePanelsOnce(engine.time().frameCount);
}

// Follows the panel order of the last updatePanels(). The pointers lead into the panels' own draw
// calls, so use them before the next update.
std::vector<const UIDrawCall*> UISystem::drawList(int layerMask) const {
    std::vector<const UIDrawCall*> out;
    for (const UIPanel* p : panels_) {
        for (const UIDrawCall& dc : p->drawCalls()) {
            if (layerMask == -1 ||
                (layerMask & static_cast<int>(1u << (static_cast<unsigned>(dc.layer) & 31u)))) {
                out.push_back(&dc);
            }
        }
    }
    return out;
}

} // namespace engine
