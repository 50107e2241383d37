/*
 * Builds and repaints a column of theme buttons from two placed in the scene: the default one and
 * the first custom one, which is also copied when more are needed. Index 0 means the default
 * button and index k means _customButtons[k - 1]. MakeCustomThemesAvailable fills the column for a
 * character, and does nothing until awake has run with both buttons set. A press goes out through
 * _onThemeButtonPressed and changes nothing here by itself; the selection moves when the Update,
 * Select and Selected methods are called. While enabled, the column also repaints whenever
 * OnSubscribed is raised.
 */
#include "game/screens/UICharacterThemeShifterNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/screens/CharacterThemeButtonNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(UICharacterThemeShifterNew);

void UICharacterThemeShifterNew::fields(engine::FieldVisitor& v) {
    v("_defaultCharacterThemeButton", _defaultCharacterThemeButton);
    v("_customCharacterThemeButton", _customCharacterThemeButton);
    v("_selectedMarker", _selectedMarker);
    v("_bg", _bg);
}

void UICharacterThemeShifterNew::awake() {
    // The _made test keeps a repeated awake from adding the custom button and both listeners
    // twice. With either button missing, _made stays false and MakeCustomThemesAvailable returns
    // early.
    if (_made || !_defaultCharacterThemeButton || !_customCharacterThemeButton) {
        return;
    }
    _made = true;
    // The step from the default button to the first custom one, as laid out in the scene, becomes
    // the spacing of the copies ButtonFor makes.
    _distanceBetweenButtons = _customCharacterThemeButton->transform().localPosition() -
                              _defaultCharacterThemeButton->transform().localPosition();
    _customButtons.push_back(_customCharacterThemeButton);
    Listen(*_defaultCharacterThemeButton);
    Listen(*_customCharacterThemeButton);
    if (_selectedMarker) {
        _selectedMarker->transform().setLocalPosition(
            _defaultCharacterThemeButton->transform().localPosition());
    }
}

void UICharacterThemeShifterNew::onEnable() {
    engine::Ref<UICharacterThemeShifterNew> me(this);
    auto& subscribed = PlayerInfoNew::Instance().OnSubscribed;
    // The handler tests its Ref before use, so a call that comes after the component is gone does
    // nothing.
    _subscription = engine::Subscription(subscribed, subscribed.subscribe([me] {
        if (me) {
            me->Refresh();
        }
    }));
}

void UICharacterThemeShifterNew::onDisable() {
    // The custom buttons stay hidden after the component is enabled again, until
    // MakeCustomThemesAvailable shows them.
    for (auto& button : _customButtons) {
        if (button) {
            button->gameObject().setActive(false);
        }
    }
    _subscription.reset();
}

void UICharacterThemeShifterNew::Listen(CharacterThemeButtonNew& button) {
    engine::Ref<UICharacterThemeShifterNew> me(this);
    button.AddOnPressListener([me](int index) {
        if (me) {
            me->ThemeButtonPressed(index);
        }
    });
}

engine::EventHandle UICharacterThemeShifterNew::AddOnChangeThemeListener(std::function<void(int)> handler) {
    // An empty handler is not subscribed and gets handle 0.
    return handler ? _onThemeButtonPressed.subscribe(std::move(handler)) : 0;
}

// Records the pair without moving the marker or reporting the theme as seen. A following
// UpdateUIForCharacter with the same pair therefore returns at once.
void UICharacterThemeShifterNew::InitValues(CharacterType character, int themeIndex) {
    _cachedCharacter = character;
    _activeTheme = themeIndex;
}

std::vector<CharacterThemeNew>
UICharacterThemeShifterNew::SortThemes(const std::vector<CharacterThemeNew>& themes) {
    // Sorting a copy leaves the caller's list in its own order. Priorities 2, 1, 1 come out as the
    // second, third and first entries.
    std::vector<CharacterThemeNew> sorted = themes;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const CharacterThemeNew& a, const CharacterThemeNew& b) { return a.uiPriority < b.uiPriority; });
    return sorted;
}

bool UICharacterThemeShifterNew::IsCurrent(int index) const {
    const auto& profile = PlayerInfoNew::Instance();
    // Both parts must match, so while another character is being browsed no button is current,
    // even at the same index.
    return profile.currentCharacter() == static_cast<int>(_cachedCharacter) &&
           profile.currentThemeIndex() == index;
}

// k counts from 1. Missing buttons up to k are made here and kept for reuse, so a later character
// with as many themes makes no new ones.
CharacterThemeButtonNew& UICharacterThemeShifterNew::ButtonFor(int k) {
    while (static_cast<int>(_customButtons.size()) < k) {
        const int made = static_cast<int>(_customButtons.size()) + 1;
        auto& copy =
            engine::Engine::current().instantiate(_customCharacterThemeButton->gameObject(), &gameObject());
        // The first custom button is number 1, so number `made` stands made - 1 steps beyond it.
        // With the default at y 0 and the first custom at y -125, button 3 lands at -125 + 2 *
        // -125 = -375.
        copy.transform().setLocalPosition(_customCharacterThemeButton->transform().localPosition() +
                                          static_cast<float>(made - 1) * _distanceBetweenButtons);
        copy.transform().setLocalScale(glm::vec3(1));
        copy.setName(std::to_string(made) + "CharThemeBtn");
        auto* button = copy.getComponent<CharacterThemeButtonNew>();
        Listen(*button);
        _customButtons.emplace_back(button);
    }
    return *_customButtons[static_cast<std::size_t>(k - 1)];
}

void UICharacterThemeShifterNew::MakeCustomThemesAvailable(CharacterType character,
                                                           const std::vector<CharacterThemeNew>& themes) {
    if (!_made) {
        return;
    }
    // An empty list leaves the last sorted themes in place, but _shown becomes 0 below, so none of
    // them appear.
    if (!themes.empty()) {
        _sortedThemes = SortThemes(themes);
    }
    // All are hidden first, since the previous character may have shown more themes than this one.
    for (auto& button : _customButtons) {
        if (button) {
            button->gameObject().setActive(false);
        }
    }
    _cachedCharacter = character;
    // Five themes are cut to three; two stay two.
    const int n = std::min(static_cast<int>(_sortedThemes.size()), MAX_NUMBER_OF_CUSTOM_THEMES);
    _shown = themes.empty() ? 0 : n;
    if (_bg) {
        // Two outfits give 125 * 2 + 125 = 375, and none gives 125.
        _bg->setHeight(kButtonHeight * _shown + kButtonHeight);
    }
    const auto& profile = PlayerInfoNew::Instance();
    auto row = CharactersNew::characterData.find(character);
    if (row != CharactersNew::characterData.end()) {
        _defaultCharacterThemeButton->SetColors(row->second.buttonBgSpriteName,
                                                row->second.buttonIconSpriteName, 0,
                                                profile.IsCollectionComplete(character), IsCurrent(0));
    }
    for (int k = 1; k <= _shown; ++k) {
        // A theme's number is its place in the sorted list, counted from 1 because 0 is the
        // default look. The same number is used for the unlock and current checks.
        const CharacterThemeNew& theme = _sortedThemes[static_cast<std::size_t>(k - 1)];
        CharacterThemeButtonNew& button = ButtonFor(k);
        button.SetColors(theme.buttonBgSpriteName, theme.buttonIconSpriteName, k,
                         profile.IsThemeUnlockedForCharacter(character, k), IsCurrent(k));
        button.gameObject().setActive(true);
    }
}

void UICharacterThemeShifterNew::UpdateUIForCharacter(CharacterType character, int themeIndex) {
    // An unchanged pair stops here, so ThemeSeen is not called again for it.
    if (character == _cachedCharacter && themeIndex == _activeTheme) {
        return;
    }
    _cachedCharacter = character;
    _activeTheme = themeIndex;
    PlayerInfoNew::Instance().ThemeSeen(character, themeIndex);
    SelectButton(themeIndex);
}

void UICharacterThemeShifterNew::SelectButton(int themeIndex) {
    if (!_selectedMarker || !_defaultCharacterThemeButton) {
        return;
    }
    // The marker falls back to the default button for index 0, for an index beyond the buttons
    // made, such as 4 when there are three, and for a button that is gone.
    CharacterThemeButtonNew* target = _defaultCharacterThemeButton.get();
    if (themeIndex >= 1 && themeIndex <= static_cast<int>(_customButtons.size()) &&
        _customButtons[themeIndex - 1]) {
        target = _customButtons[static_cast<std::size_t>(themeIndex - 1)].get();
    }
    _selectedMarker->transform().setLocalPosition(target->transform().localPosition());
}

void UICharacterThemeShifterNew::UpdateUIForSelectCharacter(int themeIndex) {
    if (gameObject().activeInHierarchy()) {
        SelectedCharacter(themeIndex);
    }
}

void UICharacterThemeShifterNew::SelectedCharacter(int themeIndex) {
    if (!_defaultCharacterThemeButton) {
        return;
    }
    if (themeIndex == 0) {
        _defaultCharacterThemeButton->OnSelected();
    } else {
        _defaultCharacterThemeButton->UnSelect();
    }
    // Each button is told, so the one selected before lets go. An index that no button has leaves
    // them all unselected.
    for (std::size_t k = 0; k < _customButtons.size(); ++k) {
        if (!_customButtons[k]) {
            continue;
        }
        if (static_cast<int>(k) + 1 == themeIndex) {
            _customButtons[k]->OnSelected();
        } else {
            _customButtons[k]->UnSelect();
        }
    }
}

// Renews the lock and current state for the cached character, on hidden custom buttons too.
// Visibility and the marker's place are left as they are.
void UICharacterThemeShifterNew::Refresh() {
    if (!_defaultCharacterThemeButton) {
        return;
    }
    const auto& profile = PlayerInfoNew::Instance();
    _defaultCharacterThemeButton->Refresh(profile.IsCollectionComplete(_cachedCharacter), IsCurrent(0));
    for (std::size_t k = 0; k < _customButtons.size(); ++k) {
        if (_customButtons[k]) {
            const int index = static_cast<int>(k) + 1;
            _customButtons[k]->Refresh(profile.IsThemeUnlockedForCharacter(_cachedCharacter, index),
                                       IsCurrent(index));
        }
    }
}
