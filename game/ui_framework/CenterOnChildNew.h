#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class UIPanel;
class UIScrollView;
} // namespace engine

class CenterOnChildBase : public engine::Component {
public:
    bool characterWasClicked = false;
    engine::Ref<engine::GameObject> mSelectedObject;
    engine::Ref<engine::UIScrollView> mDrag;
    engine::Ref<engine::GameObject> mCenteredObject;
};

// Springs a carousel so that an item rests in the middle of its scroll view: the nearest
// one after a drag, a given one on request, or the one under a tap. It tells the item the
// row is moving to (selected) from the one that has arrived (centred), so that a tap on
// the item already in the middle reads as a choice rather than a move.
class CenterOnChildNew : public CenterOnChildBase {
    ENGINE_COMPONENT(CenterOnChildNew)

    static constexpr float kSpringStrength = 8;

    void onEnable() override { Recenter(); }

    void Recenter();
    // True when the tap chose the item in the middle (or the one the row was moving to).
    bool CenterOnClosestChildAtPosition(glm::vec2 screenPosition);
    void CenterOnTransform(engine::GameObject& item, bool instant);
    void OnDragFinished() {
        if (enabled()) {
            Recenter();
        }
    }
    void CharacterFocusedFromClick() { characterWasClicked = false; }
    void ClearCenterObject() { mSelectedObject = engine::Ref<engine::GameObject>(); }
    engine::GameObject* centeredObject() const { return mSelectedObject.get(); }

private:
    // The scroll view and its panel, found among the parents once; null (after one
    // warning, with the component disabled) when there is none.
    engine::UIPanel* findPanel();
    // The window's centre in world space.
    glm::vec3 panelCenter(engine::UIPanel& panel) const;
    // The panel's offset that brings the item to the window's centre, by the movable axes.
    glm::vec3 offsetTo(engine::UIPanel& panel, const engine::GameObject& item) const;
    void springTo(engine::UIPanel& panel, const engine::GameObject& item);

    bool searched_ = false;
};
