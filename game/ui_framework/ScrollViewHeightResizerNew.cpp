/*
 * Lays out a scrolling list from the root's design height: the panel's clip window, the collider
 * and the bar all get that height less _staticObjectsHeight. Layout runs once at start, again when
 * the rearrange flag is raised, and from the two getters if none has succeeded yet. It ends by
 * adding the optional blockers, which are sized from the collider it has just placed.
 */
#include "game/ui_framework/ScrollViewHeightResizerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(ScrollViewHeightResizerNew);

void ScrollViewHeightResizerBase::fields(engine::FieldVisitor& v) {
    v("_scrollBar", _scrollBar);
    v("_scrollCollider", _scrollCollider);
    v("_scrollPanel", _scrollPanel);
    v("_grid", _grid);
    v("_staticObjectsHeight", _staticObjectsHeight);
    v("_zDepth", _zDepth);
    v("_centerOffset", _centerOffset);
    v("_addBottomcollider", _addBottomcollider);
    v("_addTopCollider", _addTopCollider);
}

void ScrollViewHeightResizerNew::start() {
    rearrange = false;
    // A missing reference is only reported; Rearrange tests each one and lays out the rest.
    if (!_scrollBar) {
        engine::Log::error("ScrollBar not set in ScrollViewHeightResizerNew");
    }
    if (!_scrollCollider) {
        engine::Log::error("ScrollCollider not set in ScrollViewHeightResizerNew");
    }
    if (!_scrollPanel) {
        engine::Log::error("ScrollPanel not set in ScrollViewHeightResizerNew");
    }
    if (!_grid) {
        engine::Log::error("Grid not set in ScrollViewHeightResizerNew");
    }
    Rearrange();
}

void ScrollViewHeightResizerNew::update() {
    if (rearrange) {
        engine::Log::info("ScrollViewResizer update (rearrange)" + gameObject().name());
        Rearrange();
        rearrange = false;
    }
}

void ScrollViewHeightResizerNew::Rearrange() {
    auto* controller = UIScreenControllerNew::Instance();
    const engine::UIRoot* root =
        controller && controller->root ? controller->root->getComponent<engine::UIRoot>() : nullptr;
    if (!root) {
        engine::Log::warning("Root is not set in the UIScreenControllerNew");
        // isCalculated stays false here, so the getters try again on their next call.
        return;
    }
    const float H = static_cast<float>(root->manualHeight);
    // With a manualHeight of 1136 and 200 of static parts, D is 936.
    const float D = H - _staticObjectsHeight;
    if (_scrollPanel) {
        glm::vec4 clip = _scrollPanel->baseClipRegion();
        clip.w = D;
        _scrollPanel->setBaseClipRegion(clip);
        glm::vec3 p = _scrollPanel->transform().localPosition();
        // The position cancels the clip offset, so an offset left by scrolling does not shift the
        // window.
        p.y = -_scrollPanel->clipOffset().y;
        _scrollPanel->transform().setLocalPosition(p);
    }
    if (_grid) {
        glm::vec3 p = _grid->transform().localPosition();
        _grid->transform().setLocalPosition({p.x, 0, p.z});
    }
    if (_scrollCollider) {
        engine::Transform& t = _scrollCollider->transform();
        const glm::vec3 p = t.localPosition();
        t.setLocalPosition({p.x, _centerOffset + static_cast<float>(root->manualHeight / 2), p.z});
        const glm::vec3 s = t.localScale();
        t.setLocalScale({s.x, D, s.z});
    }
    if (_scrollBar) {
        // The widgets take a whole height, so D is rounded first; G / 2 below is an integer
        // division, so 935 gives 467.
        const int G = static_cast<int>(std::nearbyint(D));
        if (auto* bar = _scrollBar->getComponent<engine::UIProgressBar>()) {
            for (engine::UIWidget* w : {bar->backgroundWidget.get(), bar->foregroundWidget.get()}) {
                if (w) {
                    w->setHeight(G);
                }
            }
        }
        const glm::vec3 p = _scrollBar->transform().localPosition();
        _scrollBar->transform().setLocalPosition({p.x, static_cast<float>(G / 2), p.z});
    }
    // Must follow the collider's placement, whose position and scale it reads, and precede
    // isCalculated, which would make it return at once.
    AddColliders();
    isCalculated = true;
}

// The hit area is one unit square, so the object's scale sets its size: the screen width by
// `height`, centred on `y`.
void ScrollViewHeightResizerNew::addBlocker(const char* name, float height, float y) {
    engine::GameObject& blocker = engine::Engine::current().createObject(name, &gameObject());
    blocker.setLayer(gameObject().layer());
    auto& hit = blocker.addComponent<engine::UIHitRect>();
    hit.center = {0, 0, _zDepth};
    hit.size = {1, 1, 0};
    const float z = transform().localPosition().z;
    blocker.transform().setLocalPosition({0, y, z});
    blocker.transform().setLocalScale({static_cast<float>(engine::Screen::width()), height, 1});
}

void ScrollViewHeightResizerNew::AddColliders() {
    if (collidersAdded_ || isCalculated || !_scrollCollider) {
        return;
    }
    // Set before any blocker is made, so later layouts neither duplicate nor resize them.
    collidersAdded_ = true;
    const glm::vec3 area = _scrollCollider->transform().localPosition();
    const float areaHeight = _scrollCollider->transform().localScale().y;
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (_addTopCollider) {
        // For a collider centred at 568 and 936 high on a 1136 screen, the top edge is 1036, so h
        // is 100 and the blocker is centred at 1086.
        const float h = screenHeight - (area.y + areaHeight / 2);
        addBlocker("TopScrollBlocker", h, screenHeight - h / 2);
    }
    if (_addBottomcollider) {
        // The same collider has its lower edge at 100, so this strip spans 0 to 100, centred at
        // 50.
        const float b = area.y - areaHeight / 2;
        addBlocker("BottomScrollBlocker", b, b / 2);
    }
}

// May lay out as a side effect, so it can be asked before start has run; without a panel the
// answer is zero.
glm::vec3 ScrollViewHeightResizerNew::scrollPanelPosition() {
    if (!isCalculated) {
        Rearrange();
    }
    return _scrollPanel ? _scrollPanel->transform().localPosition() : glm::vec3(0);
}

glm::vec4 ScrollViewHeightResizerNew::clipping() {
    if (!isCalculated) {
        Rearrange();
    }
    return _scrollPanel ? _scrollPanel->finalClipRegion() : glm::vec4(0);
}
