/*
 * Runs a scrolling carousel in which each character has a card in the clipped grid and a preview
 * model on a separate anchor that copies the scroll. Init builds both rows from the manager's
 * list, and Show subscribes to events and centres a character. After that update() drives the
 * screen: when a different card reaches the centre, ChangeCurrentCharacterShow stores it in the
 * manager and refreshes the large model, theme buttons and select button. Swipes only move the
 * scroll, so the change of character follows from the new centre. Choosing a character to play is
 * a separate step that ends in UpdateSelectedCharacter, which writes the profile.
 */
#include "game/screens/CharacterScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/OverlayIndexNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/run/CharacterModelSampleFactoryNew.h"
#include "game/screens/CharacterScreenSelectButtonNew.h"
#include "game/screens/UICharacterThemeShifterNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/ui_framework/CenterOnChildNew.h"
#include "game/ui_framework/UIDragNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(CharacterScreenNew);

// Static, so the manager can ask for a recentre without holding a screen. Init and SelectCharacter
// set it; the next Show consumes it.
bool CharacterScreenNew::forceCenterOnCurrentlySelectedCharacter = false;

namespace {
constexpr int kSwipeLeft = 2;
constexpr int kSwipeRight = 3;

// Looks at direct children only, and the first one with the name settles the result.
template <class T> T* childComponent(engine::GameObject& parent, const std::string& name) {
    for (const auto& child : parent.children()) {
        if (child->name() == name) {
            return child->getComponent<T>();
        }
    }
    return nullptr;
}
} // namespace

void CharacterScreenNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("characterAnchor", characterAnchor);
    v("drag", drag);
    v("maxScale", maxScale);
    v("minScale", minScale);
    v("characterGrid", characterGrid);
    v("scrollPanel", scrollPanel);
    v("dummyObject", dummyObject);
    v("selectSound", selectSound);
    v("characterThemeShifter", characterThemeShifter);
    v("_characterSelectButton", _characterSelectButton);
    v("characterScreenSelectedButtonPos", characterScreenSelectedButtonPos);
}

void CharacterScreenNew::Init() {
    UIBaseScreenNew::Init();
    // The manager, cell width and centring component come first because building the rows and the
    // button depends on them. _hasInited is set last, since update() does nothing until then.
    _screenManagerInstance = &CharacterScreenManagerNew::Instance();
    _cellWidth = characterGrid ? characterGrid->cellWidth : 0;
    _centerer = engine::Ref<CenterOnChildNew>(characterGrid ? characterGrid->getComponent<CenterOnChildNew>()
                                                            : nullptr);
    InitScrollWithCharacterModels();
    InitializeSelectButton();
    OpenCoinKeybox();
    forceCenterOnCurrentlySelectedCharacter = true;
    _hasInited = true;
}

void CharacterScreenNew::InitScrollWithCharacterModels() {
    _screenManagerInstance->InitCharacters();
    _characterList = _screenManagerInstance->GetCharacterList();
    // Previews and cards are added in list order, so the same index in characterModels,
    // characterIndices and _characterList means the same character. Later lookups rely on this.
    for (std::size_t i = 0; i < _characterList.size(); ++i) {
        AddPreview(i, _characterList[i].first);
        AddSlot(i, _characterList[i].first, _characterList[i].second);
    }
    // The layer is set once all previews are attached, so one recursive call covers them.
    if (characterAnchor) {
        characterAnchor->setLayerRecursively(kPreviewLayer);
    }
    if (characterGrid) {
        characterGrid->reposition();
    }
    ScaleScrollModels();
}

void CharacterScreenNew::AddPreview(std::size_t position, CharacterType type) {
    const std::string typeName(CharactersNew::CharacterTypeName(type));
    auto* factory = CharacterModelSampleFactoryNew::Instance();
    engine::GameObject* preview =
        factory ? factory->GetCharacterModelSample(
                      typeName, _screenManagerInstance->GetLastSelectedThemeForCharacterType(type))
                : nullptr;
    if (!preview) {
        engine::Log::error("CharacterNew Screen: GetCharacterModelPreview for character " + typeName +
                           " has failed. Creating default model.");
        const std::string first(CharactersNew::CharacterTypeName(CharacterType::WoodMan));
        preview = factory ? factory->GetCharacterModelSample(first, 0) : nullptr;
    }
    // A null preview is stored too; skipping it would shift the later models against their cards.
    characterModels.emplace_back(preview);
    if (!preview) {
        return; // no preview factory in this scene: the slot's card still shows the character
    }
    // The position prefix takes three characters, which RefreshCharacterModelInScrollList strips
    // to compare the type name.
    preview->setName(TextFormatNew::D3(static_cast<std::int64_t>(position)) + typeName);
    preview->setParent(characterAnchor.get(), false);
    // Models are spaced by the grid's cell width to line up with the cards: with a width of 200,
    // position 3 stands at x = 600.
    preview->transform().setLocalPosition({_cellWidth * static_cast<float>(position), 0, 50});
    preview->transform().setLocalScale(glm::vec3(static_cast<float>(minScale)));
    preview->transform().setLocalEulerAngles({0, 180, 0});
}

void CharacterScreenNew::AddSlot(std::size_t position, CharacterType type,
                                 const CharactersNew::Model& model) {
    if (!dummyObject || !characterGrid) {
        return;
    }
    auto& slot = engine::Engine::current().instantiate(*dummyObject, &characterGrid->gameObject());
    const std::string typeName(CharactersNew::CharacterTypeName(type));
    slot.setName(TextFormatNew::D3(static_cast<std::int64_t>(position)) + typeName);
    slot.setActive(true);
    // The index ties a card back to its list entry; CenteredCharacter reads it to tell which
    // character is in the middle. A component already on the template is reused.
    auto* index = slot.getComponent<OverlayIndexNew>();
    if (!index) {
        index = &slot.addComponent<OverlayIndexNew>();
    }
    index->index = static_cast<int>(position);
    characterIndices.emplace_back(index);
    // The slot's card names the character, so the carousel reads without its models.
    if (auto* icon = childComponent<engine::UISprite>(slot, "Icon")) {
        icon->setSpriteName(model.buttonIconSpriteName);
    }
    if (auto* bg = childComponent<engine::UISprite>(slot, "Bg")) {
        bg->setSpriteName(model.buttonBgSpriteName);
    }
    if (auto* name = childComponent<engine::UILabel>(slot, "Name")) {
        name->setText(Strings::Get(model.name));
    }
}

void CharacterScreenNew::InitializeSelectButton() {
    if (!_characterSelectButton) {
        return;
    }
    _characterSelectButton->transform().setLocalPosition(characterScreenSelectedButtonPos);
    if (characterThemeShifter) {
        characterThemeShifter->InitValues(_screenManagerInstance->currenCharacterShown(),
                                          _screenManagerInstance->currentCThemeShownIndex);
    }
    _characterSelectButton->InitButton();
}

void CharacterScreenNew::Listen() {
    // Old subscriptions go first, because Show can run again without a Hide between, and each
    // event would then be handled twice. The handlers test their Ref to the screen before using
    // it.
    StopListening();
    engine::Ref<CharacterScreenNew> me(this);
    if (characterThemeShifter) {
        _themeHandle = characterThemeShifter->AddOnChangeThemeListener([me](int index) {
            if (me) {
                me->ThemeButtonClicked(index);
            }
        });
    }
    _unlockHandle =
        _screenManagerInstance->AddOnCharacterUnlockedListener([me](CharacterType type, int index) {
            if (me) {
                me->OnCharacterUnlocked(type, index);
            }
        });
    _selectedHandle = _screenManagerInstance->AddOnShownCharacterSelectedListener([me] {
        if (me) {
            me->UpdateSelectedCharacter();
        }
    });
}

void CharacterScreenNew::StopListening() {
    if (characterThemeShifter) {
        characterThemeShifter->RemoveOnChangeThemeListener(_themeHandle);
    }
    // The manager is still null if this runs before Init.
    if (_screenManagerInstance) {
        _screenManagerInstance->RemoveOnCharacterUnlockedListener(_unlockHandle);
        _screenManagerInstance->RemoveOnShownCharacterSelectedListener(_selectedHandle);
    }
    _themeHandle = _unlockHandle = _selectedHandle = 0;
}

void CharacterScreenNew::Show() {
    UIBaseScreenNew::Show();
    auto& profile = PlayerInfoNew::Instance();
    if (profile.tutorialStep() == 1) {
        profile.tutorialStep(3);
    }
    Listen();
    // A pending recentre goes to the profile's character. Without one, a screen that has shown a
    // model before redisplays the manager's character and theme, and one that has not lets
    // update() pick up whatever card is centred.
    if (forceCenterOnCurrentlySelectedCharacter) {
        forceCenterOnCurrentlySelectedCharacter = false;
        // On the first show the centred card is cleared, so that CenterScrollOnCharacterType
        // really moves the scroll instead of taking its already-centred path.
        if (_firstShow && _centerer) {
            _centerer->ClearCenterObject();
        }
        CenterScrollOnCharacterType(static_cast<CharacterType>(profile.currentCharacter()));
    } else if (_hasShownModel) {
        ChangeCurrentCharacterShow(_screenManagerInstance->currenCharacterShown(),
                                   _screenManagerInstance->currentCThemeShownIndex);
    } else {
        update();
    }
    _firstShow = false;
    // Done after the branches above, since they can change which character is shown.
    if (characterThemeShifter) {
        characterThemeShifter->gameObject().setActive(
            CharacterThemesNew::TryGetCustomThemesForChar(_screenManagerInstance->currenCharacterShown()) !=
            nullptr);
    }
    SDKManager::Instance().TrackEvent("UE", "view_show", "角色界面");
}

void CharacterScreenNew::Hide() {
    StopListening();
    if (auto* models = UIModelControllerNew::Instance()) {
        models->ClearModels();
    }
    UIBaseScreenNew::Hide();
}

// Regaining focus runs all of Show again: the model is displayed afresh, the listeners are renewed
// and another view is tracked.
void CharacterScreenNew::GainFocus() {
    UIBaseScreenNew::GainFocus();
    Show();
}

void CharacterScreenNew::onEnable() {
    if (!drag) {
        return;
    }
    engine::Ref<CharacterScreenNew> me(this);
    // The drag holds a single callback, so this replaces any earlier one. onDisable clears it,
    // which limits swipes to the time the screen is enabled.
    drag->onHandleDir = [me](int direction) {
        if (me) {
            me->OnHandleDir(direction);
        }
    };
}

void CharacterScreenNew::onDisable() {
    if (drag) {
        drag->onHandleDir = nullptr;
    }
}

// Gives None when nothing is centred, or when the card has no index or one outside the list;
// update() then keeps the character already shown.
CharactersNew::CharacterType CharacterScreenNew::CenteredCharacter() const {
    engine::GameObject* slot = _centerer ? _centerer->centeredObject() : nullptr;
    auto* index = slot ? slot->getComponent<OverlayIndexNew>() : nullptr;
    if (!index || index->index < 0 || index->index >= static_cast<int>(_characterList.size())) {
        return CharacterType::None;
    }
    return _characterList[static_cast<std::size_t>(index->index)].first;
}

int CharacterScreenNew::LastSelectedTheme(CharacterType type) const {
    const auto& profile = PlayerInfoNew::Instance();
    // The character in play uses the profile's current theme; others use their stored choice,
    // checked by the manager.
    if (profile.currentCharacter() == static_cast<int>(type)) {
        return profile.currentThemeIndex();
    }
    return _screenManagerInstance->GetLastSelectedThemeForCharacterType(type);
}

void CharacterScreenNew::update() {
    if (!_hasInited) {
        return;
    }
    const CharacterType centred = CenteredCharacter();
    // _hasShownModel forces the first display even when the centred character already equals the
    // manager's; without it no model would appear in that case.
    if (centred != CharacterType::None &&
        (!_hasShownModel || centred != _screenManagerInstance->currenCharacterShown())) {
        _hasShownModel = true;
        ChangeCurrentCharacterShow(centred, LastSelectedTheme(centred));
    }
    ScaleScrollModels();
    ShowCardPictures();
    auto* ui = UIScreenControllerNew::Instance();
    const bool wanted = !(ui && ui->isShowingPopup());
    // The anchor is switched only when the popup state changes, not every frame.
    if (characterAnchor && wanted != _charactersEnabled) {
        _charactersEnabled = wanted;
        characterAnchor->setActive(wanted);
    }
}

void CharacterScreenNew::ShowCardPictures() {
    // The large 3D model stands on the card of the character it shows, in place of the picture.
    const auto* models = UIModelControllerNew::Instance();
    const bool modelShown = models && models->cachedModel();
    for (std::size_t i = 0; i < characterIndices.size() && i < _characterList.size(); ++i) {
        if (!characterIndices[i]) {
            continue;
        }
        engine::GameObject* icon = characterIndices[i]->gameObject().findChild("Icon");
        const bool standsHere = modelShown && _characterList[i].first == models->currentCharacterModelShown();
        // True only when the picture is in the wrong state: visible under the large model, or
        // hidden on a card without it. Cards already right are left alone.
        if (icon && icon->activeSelf() == standsHere) {
            icon->setActive(!standsHere);
        }
    }
}

void CharacterScreenNew::ScaleScrollModels() {
    if (!characterAnchor) {
        return;
    }
    // The models live outside the clipped panel, so they follow its scrolling here.
    if (scrollPanel) {
        glm::vec3 at = characterAnchor->transform().localPosition();
        at.x = scrollPanel->transform().localPosition().x;
        characterAnchor->transform().setLocalPosition(at);
    }
    // The anchor moves to negative x as the row scrolls forward, so the absolute value is the
    // distance scrolled.
    const float x = std::abs(characterAnchor->transform().localPosition().x);
    const float w = _cellWidth;
    // The lists can differ in length, for example when there is no card template, so each access
    // below checks its own bounds.
    const std::size_t count = std::max(characterModels.size(), characterIndices.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Distance from the centre, where 0 is centred and 1 is one and a half cells away or more.
        // A zero cell width gives 0, so everything takes the largest scale.
        const float t =
            w > 0 ? std::clamp(std::abs(x - w * static_cast<float>(i)) / (1.5f * w), 0.0f, 1.0f) : 0.0f;
        // Eases the change at both ends. One cell away, t = 0.667 gives s = 0.741; with minScale
        // 50 and maxScale 100 the model's scale is about 63, and its card's is 0.63.
        const float s = 3 * t * t - 2 * t * t * t;
        const float scale = static_cast<float>(minScale) * s + static_cast<float>(maxScale) * (1 - s);
        if (i < characterModels.size() && characterModels[i]) {
            characterModels[i]->transform().setLocalScale(glm::vec3(scale));
        }
        // Cards are scaled relative to maxScale, so the centred one has its natural size; the
        // check avoids dividing by zero.
        if (i < characterIndices.size() && characterIndices[i] && maxScale > 0) {
            characterIndices[i]->transform().setLocalScale(glm::vec3(scale / static_cast<float>(maxScale)));
        }
    }
}

void CharacterScreenNew::ChangeCurrentCharacterShow(CharacterType type, int themeIndex) {
    if (auto* audio = AudioPlayerNew::Instance()) {
        // The previous character's selection sound is paused before the new one starts, so quick
        // scrolling does not pile them up.
        if (!cacheSelecAudioName.empty()) {
            audio->PauseSound(cacheSelecAudioName);
        }
        cacheSelecAudioName = TextFormatNew::Arg0("selectsh_{0}", CharactersNew::CharacterTypeName(type));
        audio->PlaySoundNoStop(cacheSelecAudioName, true);
    }
    // The manager is updated before the model and buttons are refreshed, so whatever they read
    // from it is already the new choice.
    _screenManagerInstance->currenCharacterShown(type);
    _screenManagerInstance->currentCThemeShownIndex = themeIndex;
    DisplayCharacter3dModel(type, themeIndex);
    UpdateUIElements();
    if (!characterThemeShifter) {
        return;
    }
    const auto* themes = CharacterThemesNew::TryGetCustomThemesForChar(type);
    // A character without custom themes hides the shifter. Otherwise its themes are handed over
    // before the chosen one is marked.
    characterThemeShifter->gameObject().setActive(themes != nullptr);
    if (themes) {
        characterThemeShifter->MakeCustomThemesAvailable(type, *themes);
        characterThemeShifter->UpdateUIForCharacter(type, themeIndex);
    }
}

int CharacterScreenNew::PositionOf(CharacterType type) const {
    for (std::size_t i = 0; i < _characterList.size(); ++i) {
        if (_characterList[i].first == type) {
            return static_cast<int>(i);
        }
    }
    // A missing character gives the list size, one past the last position, which
    // CenterScrollOnCharacterType catches.
    return static_cast<int>(_characterList.size());
}

void CharacterScreenNew::OnHandleDir(int direction) {
    const auto& order = CharactersNew::characterOrder;
    auto found = std::find(order.begin(), order.end(), _screenManagerInstance->currenCharacterShown());
    if (found == order.end() || !_centerer) {
        return;
    }
    const int i = static_cast<int>(found - order.begin());
    const int count = static_cast<int>(characterIndices.size());
    // -1 means no move. A left swipe goes to the next card and a right swipe to the previous one:
    // from position 2, to 3 or 1. The row does not wrap, so a swipe past either end is ignored.
    int target = -1;
    if (direction == kSwipeRight && i > 0) {
        target = i - 1;
    } else if (direction == kSwipeLeft && i < count - 1) {
        target = i + 1;
    }
    if (target >= 0 && target < count && characterIndices[static_cast<std::size_t>(target)]) {
        _centerer->CenterOnTransform(characterIndices[static_cast<std::size_t>(target)]->gameObject(), false);
    }
}

void CharacterScreenNew::CenterScrollOnCharacterType(CharacterType type) {
    const int slots = static_cast<int>(characterIndices.size());
    int i = PositionOf(type);
    // A position past the cards is pulled back to the last one: 5 with five cards becomes 4. With
    // no cards it becomes -1 and the check below returns.
    if (i >= slots) {
        engine::Log::warning("CharacterScreenNew: Index of character: " + std::to_string(i) +
                             " - is bigger or equal than character indices count: " + std::to_string(slots));
        i = slots - 1;
    }
    if (!_centerer || i < 0) {
        return;
    }
    // With a card already centred the scroll stays where it is, and the manager's current
    // character is displayed again instead of the requested type.
    if (_centerer->centeredObject()) {
        ChangeCurrentCharacterShow(_screenManagerInstance->currenCharacterShown(),
                                   _screenManagerInstance->currentCThemeShownIndex);
        return;
    }
    // Springing to the slot is the whole move: a recentre now would pick the slot still
    // nearest the middle and undo it.
    _centerer->CenterOnTransform(characterIndices[static_cast<std::size_t>(i)]->gameObject(), false);
}

void CharacterScreenNew::ScrollClicked(glm::vec2 screenPosition) {
    if (!_centerer) {
        return;
    }
    // Read before the click can recentre the row, so the selection below concerns the character
    // that was on show when the player tapped.
    const CharacterType before = _screenManagerInstance->currenCharacterShown();
    if (!_centerer->CenterOnClosestChildAtPosition(screenPosition)) {
        return;
    }
    const auto& profile = PlayerInfoNew::Instance();
    auto* models = UIModelControllerNew::Instance();
    const int theme = _screenManagerInstance->currentCThemeShownIndex;
    // A tap selects only a completed character shown in its last selected theme. A theme that is
    // merely being browsed has another index and is not picked here.
    if (profile.IsCollectionComplete(before) && theme == profile.GetIndexForLastSelectedTheme(before)) {
        if (models) {
            models->SelectThemeForCurrentCharacterModel(theme);
        } else {
            UIModelControllerNew::SelectCharacterForPlay(before, theme);
        }
        // The choice is made in the model controller first, because UpdateSelectedCharacter reads
        // it back from there before writing the profile.
        UpdateSelectedCharacter();
        if (auto* audio = AudioPlayerNew::Instance(); audio && !selectSound.empty()) {
            audio->PlaySound(selectSound, true);
        }
    }
}

// This is a preview only: the manager's theme index, the model and the buttons change, but nothing
// is written to the profile.
void CharacterScreenNew::ThemeButtonClicked(int themeIndex) {
    _screenManagerInstance->currentCThemeShownIndex = themeIndex;
    const CharacterType shown = _screenManagerInstance->currenCharacterShown();
    DisplayCharacter3dModel(shown, themeIndex);
    UpdateUIElements();
    if (characterThemeShifter) {
        characterThemeShifter->UpdateUIForCharacter(shown, themeIndex);
    }
}

void CharacterScreenNew::UpdateSelectedCharacter() {
    auto* models = UIModelControllerNew::Instance();
    // The model controller decides what was selected when there is one; the manager's shown
    // character and theme are the fallback.
    const CharacterType type =
        models ? models->currentCharacterModelShown() : _screenManagerInstance->currenCharacterShown();
    const int theme =
        models ? models->currentCThemeShownIndex() : _screenManagerInstance->currentCThemeShownIndex;
    auto& profile = PlayerInfoNew::Instance();
    // Both the character and the theme must be owned. Otherwise the profile, buttons and preview
    // all stay as they were.
    if (!profile.IsCollectionComplete(type) || !profile.IsThemeUnlockedForCharacter(type, theme)) {
        engine::Log::error("尝试选择目前不拥有的角色或主题");
        return;
    }
    // Stored before the refreshes below, so that they see the new selection.
    profile.SetLastSelectedTheme(type, theme);
    if (characterThemeShifter) {
        characterThemeShifter->UpdateUIForCharacter(type, theme);
        characterThemeShifter->UpdateUIForSelectCharacter(theme);
    }
    UpdateUIElements();
    RefreshCharacterModelInScrollList(type, theme);
}

// The manager raises its selection event first, so UpdateSelectedCharacter has already run by now;
// this brings up the unlocked model and its button state.
void CharacterScreenNew::OnCharacterUnlocked(CharacterType type, int themeIndex) {
    DisplayCharacter3dModel(type, themeIndex);
    UpdateUIElements();
}

void CharacterScreenNew::DisplayCharacter3dModel(CharacterType type, int themeIndex) {
    if (auto* models = UIModelControllerNew::Instance()) {
        models->ShowMenuCharacterModel(type, themeIndex);
    }
}

void CharacterScreenNew::RefreshCharacterModelInScrollList(CharacterType type, int themeIndex) {
    auto* factory = CharacterModelSampleFactoryNew::Instance();
    if (!factory) {
        return;
    }
    const std::string typeName(CharactersNew::CharacterTypeName(type));
    for (auto& preview : characterModels) {
        // The length check keeps substr(3) from throwing on a name shorter than the position
        // prefix.
        if (!preview || preview->name().size() < 3 || preview->name().substr(3) != typeName) {
            continue;
        }
        engine::Transform& old = preview->transform();
        const glm::vec3 position = old.localPosition(), scale = old.localScale();
        const glm::quat rotation = old.localRotation();
        const std::string name = preview->name();
        engine::GameObject* fresh = factory->GetCharacterModelSample(typeName, themeIndex);
        // If the factory cannot supply the theme, the existing preview stays in the row.
        if (!fresh) {
            return;
        }
        // The new model takes over the old name and transform, so the next refresh still finds it
        // and it does not jump in size or place while the row is scrolled.
        fresh->setName(name);
        fresh->setActive(true);
        fresh->setParent(characterAnchor.get(), false);
        fresh->transform().setLocalPosition(position);
        fresh->transform().setLocalScale(scale);
        fresh->transform().setLocalRotation(rotation);
        // The recursive layer call in InitScrollWithCharacterModels ran before this model existed,
        // so it needs its own.
        fresh->setLayerRecursively(kPreviewLayer);
        // Replaced in the same list entry, which keeps the models matched to their cards.
        preview = engine::Ref<engine::GameObject>(fresh);
        return;
    }
}

void CharacterScreenNew::UpdateUIElements() {
    if (_characterSelectButton) {
        _characterSelectButton->ReloadButton();
    }
}
