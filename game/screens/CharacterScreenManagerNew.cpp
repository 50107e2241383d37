/*
 * Keeps one shared record of the characters on offer, the one being viewed and the purchase under
 * way, and passes selections and unlocks on to listeners. A purchase raises a flag and goes to the
 * purchase handler, which answers through the success or failure callback. Success selects the
 * character, tells the unlock listeners, starts the unlock animation and then saves the profile.
 */
#include "game/screens/CharacterScreenManagerNew.h"

#include "game/core/CharacterThemesNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/screens/CharacterScreenNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

namespace {
// The instance is built on first use. After a reset the next Instance() call makes a new one, so
// references taken earlier must not be kept.
std::unique_ptr<CharacterScreenManagerNew>& slot() {
    static std::unique_ptr<CharacterScreenManagerNew> instance;
    return instance;
}
} // namespace

CharacterScreenManagerNew& CharacterScreenManagerNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<CharacterScreenManagerNew>();
    }
    return *slot();
}

void CharacterScreenManagerNew::ResetInstance() {
    slot().reset();
}

CharactersNew::CharacterType CharacterScreenManagerNew::currenCharacterShown() {
    if (!_hasCenteredOnCharacter) {
        _hasCenteredOnCharacter = true;
        _currentlyShownCharacter = static_cast<CharacterType>(PlayerInfoNew::Instance().currentCharacter());
    }
    return _currentlyShownCharacter;
}

void CharacterScreenManagerNew::InitCharacters() {
    // Every character of the display order is offered, owned or not: locked ones show
    // how they are unlocked.
    _characterList.clear();
    for (CharacterType type : CharactersNew::characterOrder) {
        auto row = CharactersNew::characterData.find(type);
        // A type without a data row is left out, so the list can be shorter than the display
        // order.
        if (row != CharactersNew::characterData.end()) {
            _characterList.emplace_back(type, row->second);
        }
    }
}

int CharacterScreenManagerNew::GetLastSelectedThemeForCharacterType(CharacterType type) const {
    const int index = PlayerInfoNew::Instance().GetIndexForLastSelectedTheme(type);
    // A stored index that no longer names a theme of this character falls back to 0.
    return CharacterThemesNew::GetThemeForCharacter(type, index) ? index : 0;
}

void CharacterScreenManagerNew::SelectCharacter(CharacterType type, int themeIndex) {
    UIModelControllerNew::SelectCharacterForPlay(type, themeIndex);
    CharacterScreenNew::forceCenterOnCurrentlySelectedCharacter = true;
    // Raised last, so listeners find the choice made and the recentre flag set.
    _onCharacterSelected.raise();
}

void CharacterScreenManagerNew::PurchaseCharacter(CharacterType type, int themeIndex) {
    if (_purchaseInProgress) {
        return;
    }
    // Set before the call, because a success that arrived during it would otherwise be ignored by
    // CharacterPurchaseSuccessful.
    _purchaseInProgress = true;
    PurchaseHandlerNew::Instance().PurchaseCharacter(type, themeIndex, false, nullptr, this);
}

void CharacterScreenManagerNew::CharacterPurchaseSuccessful(CharacterType type, int themeIndex) {
    // Only the first success for a purchase counts; a repeated or unrequested one changes nothing.
    if (!_purchaseInProgress) {
        return;
    }
    _purchaseInProgress = false;
    OnCharacterUnlocked(type, themeIndex);
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->ShowUnlockAnimationForCharacter(type, themeIndex);
    }
    PlayerInfoNew::Instance().SaveIfDirty();
}

void CharacterScreenManagerNew::OnCharacterUnlocked(CharacterType type, int themeIndex) {
    // With no unlock listener the character is not selected either. Otherwise the selection
    // listeners run before the unlock listeners.
    if (_onCharacterUnlocked.empty()) {
        return;
    }
    SelectCharacter(type, themeIndex);
    _onCharacterUnlocked.raise(type, themeIndex);
}

engine::EventHandle
CharacterScreenManagerNew::AddOnCharacterUnlockedListener(std::function<void(CharacterType, int)> handler) {
    return handler ? _onCharacterUnlocked.subscribe(std::move(handler)) : 0;
}

void CharacterScreenManagerNew::RemoveOnCharacterUnlockedListener(engine::EventHandle handle) {
    _onCharacterUnlocked.unsubscribe(handle);
}

engine::EventHandle
CharacterScreenManagerNew::AddOnShownCharacterSelectedListener(std::function<void()> handler) {
    return handler ? _onCharacterSelected.subscribe(std::move(handler)) : 0;
}

void CharacterScreenManagerNew::RemoveOnShownCharacterSelectedListener(engine::EventHandle handle) {
    _onCharacterSelected.unsubscribe(handle);
}
