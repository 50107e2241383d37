#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
} // namespace engine

// The menu stage's model controller: the anchors under which screens show their 3D models,
// switched off while a popup is shown, and the models the popups stand in them. The anchors
// live in the interface; the interface's scene camera draws their layer over the panels.
class UIModelControllerNew : public engine::Component {
    ENGINE_COMPONENT(UIModelControllerNew)
    void fields(engine::FieldVisitor& v) override;
    void onDestroy() override;

    // The scene's controller, found on first use; null when the scene has none.
    static UIModelControllerNew* Instance();
    static void ResetForTests();

    // The player's character and outfit in the new-high-score popup's place; null without an
    // anchor or a preview to copy.
    engine::GameObject* ActivateHighScoreModel();
    // Removes every model the popups stood under their anchor.
    void DeactivateCelebrationPopupModels();

    engine::Ref<engine::GameObject> CharacterAnchor, GameOverAnchor, CelebrationPopupAnchor,
        PauseScreenAnchor, TutorialPopupAnchor;
    // Where the high-score model stands, in its anchor's units.
    glm::vec3 highScoreModelPosition{20, -100, 0};
    glm::vec3 highScoreModelScale{22, 22, 22};
    glm::vec3 highScoreModelRotation{0, 60, 0};
};
