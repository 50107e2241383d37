#pragma once

#include "engine/core/Event.h"
#include "game/core/CharactersNew.h"
#include "game/progression/ICharacterPurchaseHandlerNew.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// What the character screen and the purchase code share, for the life of the process:
// the characters offered, the character and outfit being looked at, and whether a purchase
// is waiting for its answer (so a second tap cannot pay twice).
class CharacterScreenManagerNew : public ICharacterPurchaseHandlerNew {
public:
    using CharacterType = CharactersNew::CharacterType;
    using Entry = std::pair<CharacterType, CharactersNew::Model>;

    static CharacterScreenManagerNew& Instance();
    static void ResetInstance();

    // The first read starts on the profile's own character.
    CharacterType currenCharacterShown();
    void currenCharacterShown(CharacterType type) { _currentlyShownCharacter = type; }
    int currentCThemeShownIndex = 0;

    void InitCharacters();
    const std::vector<Entry>& GetCharacterList() const { return _characterList; }
    int GetLastSelectedThemeForCharacterType(CharacterType type) const;

    void SelectCharacter(CharacterType type, int themeIndex);
    void PurchaseCharacter(CharacterType type, int themeIndex);
    bool purchaseInProgress() const { return _purchaseInProgress; }
    void CharacterPurchaseSuccessful(CharacterType type, int themeIndex) override;
    void CharacterPurchaseFailure() override { _purchaseInProgress = false; }
    void OnCharacterUnlocked(CharacterType type, int themeIndex);

    // An empty handler is ignored (handle 0).
    engine::EventHandle AddOnCharacterUnlockedListener(std::function<void(CharacterType, int)> handler);
    void RemoveOnCharacterUnlockedListener(engine::EventHandle handle);
    engine::EventHandle AddOnShownCharacterSelectedListener(std::function<void()> handler);
    void RemoveOnShownCharacterSelectedListener(engine::EventHandle handle);

private:
    std::vector<Entry> _characterList;
    CharacterType _currentlyShownCharacter = CharacterType::WoodMan;
    bool _hasCenteredOnCharacter = false;
    bool _purchaseInProgress = false;
    engine::Event<> _onCharacterSelected;
    engine::Event<CharacterType, int> _onCharacterUnlocked;
};
