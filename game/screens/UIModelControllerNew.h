#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "game/core/CharactersNew.h"
#include "game/core/HelmetsNew.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
} // namespace engine

// The menu stage's model controller: the anchors under which screens show their 3D models,
// switched off while a popup is shown, the character screen's one large model and the models
// the popups stand in their anchors. The anchors live in the interface; the interface's scene
// camera draws their layer over the panels.
class UIModelControllerNew : public engine::Component {
    ENGINE_COMPONENT(UIModelControllerNew)
    void fields(engine::FieldVisitor& v) override;
    void onDestroy() override;

    // The scene's controller, found on first use; null when the scene has none.
    static UIModelControllerNew* Instance();
    static void ResetForTests();

    // Shows the character in the outfit under CharacterAnchor, re-skinning the model already
    // there; nothing when that very look is shown.
    void ShowMenuCharacterModel(CharactersNew::CharacterType type, int themeIndex);
    // Makes the character in the outfit the one the player runs with.
    static void SelectCharacterForPlay(CharactersNew::CharacterType type, int themeIndex);
    void SelectThemeForCurrentCharacterModel(int themeIndex);
    // The unlocked character under CelebrationPopupAnchor, placed as the celebration shows it.
    void ShowCharacterInCelebration(CharactersNew::CharacterType type, int themeIndex);
    // The hoverboard screen's model: the player's own character, ready to carry a board.
    void ActivateHelmetModel();
    // Puts the board on the model ActivateHelmetModel made; nothing without that model.
    void ShowHelmetMenuModel(HelmetsBase::HelmType type, bool updateAnimation);
    HelmetsBase::HelmType currentHelmetShown() const { return _currentHelmetShown; }
    // Forgets the shown model and empties every anchor but the pause screen's.
    void ClearModels();

    // The player's character and outfit in the new-high-score popup's place; null without an
    // anchor or a preview to copy.
    engine::GameObject* ActivateHighScoreModel();
    // Removes every model the popups stood under their anchors (celebration and high score).
    void DeactivateCelebrationPopupModels();

    CharactersNew::CharacterType currentCharacterModelShown() const { return _currentCharacterShownModel; }
    int currentCThemeShownIndex() const { return _currentCThemeShownIndex; }
    engine::GameObject* cachedModel() const { return _cachedModel.get(); }

    engine::Ref<engine::GameObject> CharacterAnchor, GameOverAnchor, CelebrationPopupAnchor,
        PauseScreenAnchor, TutorialPopupAnchor;
    engine::TemplateRef ModelPrefab{"prefabs/characterModel/CharModelPreviewNew"};
    glm::vec3 characterScreenCharaModelLocalPos{0, -80, 0};
    glm::vec3 characterScreenCharacterModelLocalScl{22, 22, 22};
    glm::vec3 characterScreenCharacterModelLocalRot{0, 180, 0};
    // Where the high-score model stands, in its anchor's units.
    glm::vec3 highScoreModelPosition{20, -100, 0};
    glm::vec3 highScoreModelScale{22, 22, 22};
    glm::vec3 highScoreModelRotation{0, 60, 0};
    glm::vec3 celebrationCharacterUnlockCharacterModelLocalPos{0, 0, 0};
    glm::vec3 celebrationCharacterUnlockCharacterModelLocalScl{22, 22, 22};
    glm::vec3 celebrationCharacterUnlockCharacterModelLocalRot{0, 180, 0};

private:
    void _ChangeCharacterModel(CharactersNew::CharacterType type, int themeIndex);

    engine::Ref<engine::GameObject> _cachedModel;
    CharactersNew::CharacterType _currentCharacterShownModel = CharactersNew::CharacterType::WoodMan;
    int _currentCThemeShownIndex = 0;
    HelmetsBase::HelmType _currentHelmetShown = HelmetsBase::HelmType::normal;
};
