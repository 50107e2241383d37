#pragma once

#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <glm/glm.hpp>

// The menus' tutorial overlay: a copy of the button to press, held above everything,
// with a finger pointing at it.
class TutorialPanelNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(TutorialPanelNew)

    void fields(engine::FieldVisitor& v) override;

    // Drops the highlighted copy and parks the finger out of view.
    void Ready();
    using UIBaseScreenNew::Show;
    // Takes the copy over and points the finger at it, turned by `angle` degrees.
    void Show(engine::GameObject* copy, const glm::vec3& offset, float angle);
    void Hide() override;
    engine::GameObject* Highlighted() const { return current_.get(); }

    engine::Ref<engine::GameObject> mParent;
    engine::Ref<engine::GameObject> mFinger;

private:
    void dropCopy();
    engine::Ref<engine::GameObject> current_;
};
