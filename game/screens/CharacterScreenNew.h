#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CharactersNew.h"
#include "game/screens/CharacterScreenManagerNew.h"
#include "game/ui_framework/IScrollClickNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class UIGrid;
class UIPanel;
} // namespace engine
class CenterOnChildNew;
class CharacterScreenSelectButtonNew;
class OverlayIndexNew;
class UICharacterThemeShifterNew;
class UIDragNew;

// "CharacterScreen": every character in a carousel, the one in the middle shown large with
// its outfits beside it and one button that selects, buys or tells how to unlock what is shown.
class CharacterScreenNew : public UIBaseScreenNew, public IScrollClickNew {
    ENGINE_COMPONENT(CharacterScreenNew)

    using CharacterType = CharactersNew::CharacterType;
    static constexpr const char* kName = "CharacterScreen";
    // The layer the carousel's models are drawn on.
    static constexpr int kPreviewLayer = 20;

    // Set after the first build and after every selection for play: the next showing
    // brings the player's character to the middle.
    static bool forceCenterOnCurrentlySelectedCharacter;

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    void ScrollClicked(glm::vec2 screenPosition) override;
    void OnHandleDir(int direction);
    void ChangeCurrentCharacterShow(CharacterType type, int themeIndex);
    void CenterScrollOnCharacterType(CharacterType type);
    void ThemeButtonClicked(int themeIndex);
    void UpdateSelectedCharacter();
    void OnCharacterUnlocked(CharacterType type, int themeIndex);
    static void DisplayCharacter3dModel(CharacterType type, int themeIndex);
    void RefreshCharacterModelInScrollList(CharacterType type, int themeIndex);
    void UpdateUIElements();
    void ScaleScrollModels();
    void ShowCardPictures();

    const std::vector<engine::Ref<engine::GameObject>>& models() const { return characterModels; }
    const std::vector<engine::Ref<OverlayIndexNew>>& slots() const { return characterIndices; }
    CharacterScreenSelectButtonNew* selectButton() const { return _characterSelectButton.get(); }
    UICharacterThemeShifterNew* shifter() const { return characterThemeShifter.get(); }
    // The character of the slot the carousel rests on or moves to; None when there is none.
    CharacterType CenteredCharacter() const;

    engine::Ref<engine::GameObject> characterAnchor;
    engine::Ref<UIDragNew> drag;
    int maxScale = 16;
    int minScale = 12;
    engine::Ref<engine::UIGrid> characterGrid;
    engine::Ref<engine::UIPanel> scrollPanel;
    engine::Ref<engine::GameObject> dummyObject;
    std::string selectSound = "ui_select";
    engine::Ref<UICharacterThemeShifterNew> characterThemeShifter;
    engine::Ref<CharacterScreenSelectButtonNew> _characterSelectButton;
    glm::vec3 characterScreenSelectedButtonPos{0, -145, 0};

private:
    void InitScrollWithCharacterModels();
    void AddPreview(std::size_t position, CharacterType type);
    void AddSlot(std::size_t position, CharacterType type, const CharactersNew::Model& model);
    void InitializeSelectButton();
    void Listen();
    void StopListening();
    int LastSelectedTheme(CharacterType type) const;
    int PositionOf(CharacterType type) const;

    CharacterScreenManagerNew* _screenManagerInstance = nullptr;
    std::vector<engine::Ref<engine::GameObject>> characterModels;
    std::vector<engine::Ref<OverlayIndexNew>> characterIndices;
    std::vector<CharacterScreenManagerNew::Entry> _characterList;
    engine::Ref<CenterOnChildNew> _centerer;
    float _cellWidth = 0;
    bool _hasInited = false;
    bool _hasShownModel = false;
    bool _charactersEnabled = true;
    // The first showing centres from scratch, whatever the centring picked when it woke.
    bool _firstShow = true;
    std::string cacheSelecAudioName;
    engine::EventHandle _themeHandle = 0, _unlockHandle = 0, _selectedHandle = 0;
};
