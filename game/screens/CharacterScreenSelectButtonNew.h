/*
 * Declares the button component: scene references exposed through fields(), a snapshot of the
 * shown character and outfit, and the state derived from them. InitButton comes first, then
 * ReloadButton whenever the shown pair changes; painters and tap handler work from that snapshot.
 * The engine callbacks bind the click and the subscription event.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CharacterThemeNew.h"
#include "game/core/CharactersNew.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class UIHitRect;
class UILabel;
class UISprite;
} // namespace engine
class CharacterScreenManagerNew;

// The one action button under the character screen's carousel. It reads what is shown
// (character and outfit) and becomes the one thing the player can do with it: select it,
// buy it, or learn what unlocks it.
class CharacterScreenSelectButtonNew : public engine::Component {
    ENGINE_COMPONENT(CharacterScreenSelectButtonNew)

    enum class ButtonStates {
        // These numbers index the name table in StateName, so keep them gapless from 0 and in step
        // with it.
        buy = 0,
        select = 1,
        lockedTheme = 2,
        lockedSymbol = 3,
        unselect = 4,
        exclusive = 5,
        level = 6,
        ads = 7
    };
    static std::string_view StateName(ButtonStates state);

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void InitButton();
    void ReloadButton();
    void SetButtonState(ButtonStates state);
    void OnClick();
    void PurchaseCharacter();
    void ChangeButtonBgSprite(std::string_view colour);
    ButtonStates activeState() const { return _activeState; }

    engine::Ref<engine::UISprite> btnBg;
    engine::Ref<engine::UILabel> selectedLabel, buyPriceLabel, lockedThemeAmount, lockedThemeFeedback,
        lockedSymbolProgress, exclusiveLbl, findLbl, inLbl, levelLbl, adLabel;
    engine::Ref<engine::UISprite> buyKeySprite, buyCoinSprite, lockedThemeCoin, lockedThemeKey,
        lockedSymbolToken;
    // One object per state except unselect; SetButtonState leaves only the matching one active.
    engine::Ref<engine::GameObject> buy, select, lockedSymbol, lockedTheme, exclusive, Level, ads;
    engine::Color selectedOutlineColor{0, 0, 0, 0.6f};
    engine::Color selectOutlineColor{0.55f, 0.35f, 0, 1};
    // The background's sprite, by colour word.
    std::string btnSpriteFormat = "character_{0}Btn";

    // The terms in force: the outfit's when there is one, otherwise the character's. What
    // unlockPrice counts depends on this type: coins, keys, symbols or ads.
    CharactersNew::UnlockTypeNew unlockType = CharactersNew::UnlockTypeNew::free;
    int unlockPrice = 0;
    // Empty when the lookup finds no outfit for the shown pair; isThemeOwned means something only
    // while this is set.
    std::optional<CharacterThemeNew> modelTheme;
    CharactersNew::Model modelData;
    bool isThemeOwned = false;
    bool isCharacterOwned = false;
    int currentlyShownThemeIndex = 0;
    CharactersNew::CharacterType currentlyShownModelType = CharactersNew::CharacterType::WoodMan;

private:
    ButtonStates ChooseState() const;
    bool IsCurrentChoice() const;
    void UpdateUIForSelectState();
    void UpdateUIForBuyState();
    void UpdateUIForLockedThemeState();
    void UpdateUIForLockedSymbolState();
    void UpdateUIForNeedLevel(int level);
    void UpdateUIForExclusiveState();
    void UpdateUIForAdState();
    void OnAdWatched();
    // The background's colour word and whether a tap reaches the button.
    void Paint(std::string_view colour, bool clickable);

    // Null until InitButton, and used without a check after that.
    CharacterScreenManagerNew* _managerInstance = nullptr;
    engine::Ref<engine::UIHitRect> col;
    bool _hasInited = false;
    bool _bound = false;
    // Starting at unselect means no action is attached before the first reload.
    ButtonStates _activeState = ButtonStates::unselect;
    // Held from onEnable to onDisable.
    engine::Subscription _subscription;
};
