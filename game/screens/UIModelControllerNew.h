#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

// The menu stage's model controller, as far as the screen controller needs it: the
// anchors under which screens show their 3D models, switched off while a popup is shown.
// The menu model controller (the screens' subsystem) adds the models themselves here.
class UIModelControllerNew : public engine::Component {
    ENGINE_COMPONENT(UIModelControllerNew)
    void fields(engine::FieldVisitor& v) override;
    void onDestroy() override;

    // The scene's controller, found on first use; null when the scene has none.
    static UIModelControllerNew* Instance();
    static void ResetForTests();

    engine::Ref<engine::GameObject> CharacterAnchor, GameOverAnchor, CelebrationPopupAnchor,
        PauseScreenAnchor;
};
