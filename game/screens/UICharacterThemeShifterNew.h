#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CharacterThemeNew.h"
#include "game/core/CharactersNew.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {
class UISprite;
} // namespace engine
class CharacterThemeButtonNew;

// The column of outfit buttons beside the character screen's carousel: the character's
// own look first, then up to three outfits in display order, each with its lock and the
// marker on the outfit shown.
class UICharacterThemeShifterNew : public engine::Component {
    ENGINE_COMPONENT(UICharacterThemeShifterNew)

    using CharacterType = CharactersNew::CharacterType;
    static constexpr int MAX_NUMBER_OF_CUSTOM_THEMES = 3;
    // The background grows by one button's height per outfit shown, above the default's.
    static constexpr int kButtonHeight = 125;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void InitValues(CharacterType character, int themeIndex);
    void MakeCustomThemesAvailable(CharacterType character, const std::vector<CharacterThemeNew>& themes);
    // Ascending display priority; equal priorities keep the table's order.
    static std::vector<CharacterThemeNew> SortThemes(const std::vector<CharacterThemeNew>& themes);
    void UpdateUIForCharacter(CharacterType character, int themeIndex);
    void UpdateUIForSelectCharacter(int themeIndex);
    void SelectedCharacter(int themeIndex);
    void SelectButton(int themeIndex);
    void Refresh();
    void ThemeButtonPressed(int index) { _onThemeButtonPressed.raise(index); }

    engine::EventHandle AddOnChangeThemeListener(std::function<void(int)> handler);
    void RemoveOnChangeThemeListener(engine::EventHandle handle) {
        _onThemeButtonPressed.unsubscribe(handle);
    }

    const std::vector<engine::Ref<CharacterThemeButtonNew>>& customButtons() const { return _customButtons; }
    CharacterThemeButtonNew* defaultButton() const { return _defaultCharacterThemeButton.get(); }
    int activeTheme() const { return _activeTheme; }

    engine::Ref<CharacterThemeButtonNew> _defaultCharacterThemeButton;
    engine::Ref<CharacterThemeButtonNew> _customCharacterThemeButton;
    engine::Ref<engine::GameObject> _selectedMarker;
    engine::Ref<engine::UISprite> _bg;

private:
    void Listen(CharacterThemeButtonNew& button);
    CharacterThemeButtonNew& ButtonFor(int k);
    // Whether outfit `index` of the cached character is the one the player runs in.
    bool IsCurrent(int index) const;

    std::vector<CharacterThemeNew> _sortedThemes;
    engine::Event<int> _onThemeButtonPressed;
    glm::vec3 _distanceBetweenButtons{0};
    std::vector<engine::Ref<CharacterThemeButtonNew>> _customButtons;
    CharacterType _cachedCharacter = CharacterType::None;
    int _activeTheme = -1;
    int _shown = 0;
    bool _made = false;
    engine::Subscription _subscription;
};
