#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPointer.h"
#include "engine/ui/UITouch.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class UICamera;
class UIHitRect;
class UIPanel;
class UIRenderer;
struct UIDrawCall;

// The interface's place in the frame: once every system has sampled its input (the physics
// step, before any component updates) it routes touches to the top-most hit rectangle and
// consumes them; at the render step it refills and rebatches the panels. One per engine,
// added when the first interface component appears.
//
// It wires itself: without a pointer source of its own it reads the engine's input system,
// and it draws through a UIRenderer it adds to the engine's render system when that one
// draws frames. Tests and tools may set their own source instead.
class UISystem final : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;
    static UISystem& of(Engine& engine);
    static UISystem* find(Engine& engine);

    // Touches are routed here rather than in beginFrame so that the order in which the
    // systems were added does not matter: every beginFrame (input sampling) has run.
    void physicsStep(Engine& engine) override;
    void render(Engine& engine) override;

    void setPointerSource(std::shared_ptr<UIPointerSource> source) {
        source_ = std::move(source);
        ownSource_ = false;
    }
    UIPointerSource* pointerSource() const { return source_.get(); }

    // Runs the panels' refill and batching now (the render step does it each frame).
    void updatePanels();
    // The same, at most once per engine frame (the overlay and the render step both ask).
    void updatePanelsOnce(std::uint64_t frame);
    // The batches in draw order (panel depth, then panel creation), for the cameras whose
    // culling mask holds the panel's layer (all when `layerMask` is -1).
    std::vector<const UIDrawCall*> drawList(int layerMask = -1) const;
    // Panels rebuilt at the last update.
    int rebuiltPanels() const { return rebuilt_; }

    // The top-most object whose hit rectangle holds the screen point, or null.
    GameObject* raycast(glm::vec2 screenPos) const;
    // The touch whose notification is being delivered (null outside of one).
    const UITouch* currentTouch() const { return current_; }
    GameObject* hoveredObject() const { return hovered_.get(); }
    // Whether any touch is down on an interface object.
    bool isTouchOnInterface() const;
    // Screen pixels to interface world space (the root scales units to pixels).
    static glm::vec3 screenToWorld(glm::vec2 screenPos);

    void addPanel(UIPanel& p);
    void removePanel(UIPanel& p);
    void panelOrderChanged() { panelsSorted_ = false; }
    const std::vector<UIPanel*>& panels() const { return panels_; }
    void addHitRect(UIHitRect& h);
    void removeHitRect(UIHitRect& h);
    void addCamera(UICamera& c);
    void removeCamera(UICamera& c);
    UICamera* mainCamera() const;
    // The enabled cameras, in the order they were enabled.
    const std::vector<UICamera*>& cameras() const { return cameras_; }

    // Sends a notification to every enabled handler on the object.
    template <class F> static void notify(GameObject* object, F&& call);

private:
    void attachBackEnds(Engine& engine);
    void processTouch(const UIPointerState& s);
    void processHover(glm::vec2 pos);
    void moveTouch(UITouch& t, glm::vec2 pos);
    float dragThreshold() const;
    float clickThreshold() const;

    std::shared_ptr<UIPointerSource> source_;
    bool ownSource_ = true; // false once someone set a source
    std::unique_ptr<UIRenderer> renderer_;
    std::vector<UIPanel*> panels_;
    bool panelsSorted_ = false;
    std::vector<UIHitRect*> hitRects_;
    std::vector<UICamera*> cameras_;
    std::map<int, UITouch> touches_;
    const UITouch* current_ = nullptr;
    Ref<GameObject> hovered_;
    int rebuilt_ = 0;
    std::uint64_t updatedFrame_ = ~0ull;
};

} // namespace engine

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventHandler.h"

template <class F> void engine::UISystem::notify(GameObject* object, F&& call) {
    if (!object || !object->activeInHierarchy()) {
        return;
    }
    std::vector<Ref<Component>> targets;
    for (auto& c : object->components()) {
        if (dynamic_cast<UIEventHandler*>(c.get())) {
            targets.emplace_back(c.get());
        }
    }
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) {
            call(*dynamic_cast<UIEventHandler*>(c));
        }
    }
}
