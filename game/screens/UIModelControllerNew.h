#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRef.h"
#include "game/core/CharactersNew.h"
#include "game/core/HelmetsNew.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class Transform;
} // namespace engine

// The menu stage's model controller: the anchors under which screens show their 3D models,
// switched off while a popup is shown, the character screen's one large model and the models
// the popups stand in their anchors. The anchors live in the interface on the layer the
// interface's scene camera draws over the panels; a model takes its anchor's layer.
class UIModelControllerNew : public engine::Component {
    ENGINE_COMPONENT(UIModelControllerNew)
public:
    // The screens that ask for a model; the ones that have no model of their own make none.
    enum class ModelScreen {
        CharacterNew = 0,
        GameOver = 1,
        TrialRolePopup = 2,
        TrialHelmetPopup = 3,
        Popup = 4,
        Helms = 5,
        CelebrationCharacterUnlock = 6,
        CelebrationHelmUnlock = 7,
        CelebrationHighScore = 8,
        DuelResultPopup = 9,
        CelebrationTopRun = 10,
    };

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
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
    // A celebration's model under TutorialPopupAnchor; the models already shown stay.
    engine::GameObject*
    ShowCharacterInCelebration(CharactersNew::CharacterType type, int themeIndex,
                               ModelScreen screen = ModelScreen::CelebrationCharacterUnlock);
    // The hoverboard screen's model: the player's own character, ready to carry a board.
    void ActivateHelmetModel();
    // Puts the board on the model ActivateHelmetModel made; nothing without that model.
    void ShowHelmetMenuModel(HelmetsBase::HelmType type, bool updateAnimation);
    HelmetsBase::HelmType currentHelmetShown() const { return _currentHelmetShown; }
    // Forgets the shown model and empties every anchor but the pause screen's.
    void ClearModels();

    // The player's character and outfit in the new-high-score popup's place, playing its
    // high-score clips; null without an anchor or a model template.
    engine::GameObject* ActivateHighScoreModel();
    // Removes every model the popups stood under their anchors (celebration and high score).
    void DeactivateCelebrationPopupModels();

    // The model under the anchor of `screen`, placed from the tuning table, re-skinned and
    // moving; null for the screens that show no model.
    engine::GameObject* _ActivateModel(CharactersNew::CharacterType type, int themeIndex, ModelScreen screen);
    // The trial popup's offer: a character shows its model, a board only records the offer.
    void ActivateTrailRoleModel(CharactersNew::CharacterType type, int themeIndex);
    void ActivateTrailHelmetModel(HelmetsBase::HelmType type);
    // A board unlock (its rider turning through three poses) or the high score (the board
    // under the player's character), over the celebration's stripes.
    engine::GameObject* ActivateCelebrationHelmWithStripes(HelmetsBase::HelmType type, ModelScreen screen);
    void SelectCurrentHelmShown(HelmetsBase::HelmType type);
    void ClearTutorialPopup();
    // Shows or hides the popups' anchor; its models' idle clips stop while it is hidden.
    void ActivateTutorialPopup(bool active);
    static void _PauseAnimations(bool pause, engine::GameObject& object);
    static void UpdateCelebrationRotation(engine::GameObject* model, const glm::vec3& rotation,
                                          const glm::vec3& position, const glm::vec3& offset);

    CharactersNew::CharacterType currentCharacterModelShown() const { return _currentCharacterShownModel; }
    int currentCThemeShownIndex() const { return _currentCThemeShownIndex; }
    engine::GameObject* cachedModel() const { return _cachedModel.get(); }
    ModelScreen currentActivatedScreenModel() const { return _currentActivatedScreenModel; }
    bool isCelebrationCharacterScreen() const { return _isCelebrationCharacterScreen; }
    HelmetsBase::HelmType currentTryHelmType() const { return _currentTryHelmType; }

    engine::Ref<engine::GameObject> CharacterAnchor, GameOverAnchor, CelebrationPopupAnchor,
        PauseScreenAnchor, TutorialPopupAnchor;
    bool isAnimationPlaying = true;
    bool isShownInCelebrate = false;
    std::vector<std::string> highScoreClips;
    engine::TemplateRef ModelPrefab{"prefabs/characterModel/CharModelPreviewNew"};

private:
    void _ChangeCharacterModel(CharactersNew::CharacterType type, int themeIndex);
    engine::GameObject* anchorOf(ModelScreen screen) const;
    void placeFromTable(engine::GameObject& model, ModelScreen screen) const;
    void finishModel(engine::GameObject& model, ModelScreen screen);
    engine::Routine AnimateUnlockBackground(engine::Ref<engine::GameObject> model);

    engine::RoutineId _unlockBackgroundRoutine = 0;
    ModelScreen _currentActivatedScreenModel = ModelScreen::CharacterNew;
    bool _isCelebrationCharacterScreen = false;
    HelmetsBase::HelmType _currentTryHelmType = HelmetsBase::HelmType::normal;
    HelmetsBase::HelmType _currentCelebrateHelmType = HelmetsBase::HelmType::normal;
    engine::Ref<engine::GameObject> _cachedModel;
    CharactersNew::CharacterType _currentCharacterShownModel = CharactersNew::CharacterType::WoodMan;
    int _currentCThemeShownIndex = 0;
    HelmetsBase::HelmType _currentHelmetShown = HelmetsBase::HelmType::normal;
};
