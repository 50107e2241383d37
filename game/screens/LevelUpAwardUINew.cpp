/*
 * Fills one award entry of the level-up popup with a title, a bottom line and an icon chosen by
 * award type. InitInfo gathers all three first and then writes them to the widgets that are set.
 * The character and scene awards also read details from the popup instance, while the other two
 * use fixed texts and icons.
 */
#include "game/screens/LevelUpAwardUINew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/Strings.h"
#include "game/screens/LevelUpPopUpNew.h"

ENGINE_REGISTER_COMPONENT(LevelUpAwardUINew);

void LevelUpAwardUINew::fields(engine::FieldVisitor& v) {
    v("title", title);
    v("bottom", bottom);
    v("icon", icon);
}

void LevelUpAwardUINew::InitInfo(LevelUpAwardType type) {
    // May be null; the character then falls back to None and the scene name stays empty.
    const LevelUpPopUpNew* popup = LevelUpPopUpNew::instance();
    std::string titleText, bottomText, iconName;
    switch (type) {
    // The braces are needed: later case labels may not jump past the initialised locals declared
    // here.
    case LevelUpAwardType::newChar: {
        titleText = Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_NEW);
        bottomText = Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_ROLE);
        const auto character = popup ? popup->canUnlockCharType : CharactersNew::CharacterType::None;
        // Looked up with find so that a character without an entry leaves the icon name empty and
        // adds nothing to the table.
        if (auto it = CharactersNew::characterData.find(character);
            it != CharactersNew::characterData.end()) {
            iconName = it->second.buttonIconSpriteName;
        }
        break;
    }
    case LevelUpAwardType::newScreen:
        titleText = Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_SCREEN);
        // The scene name is itself the key of the text to show.
        bottomText = popup && !popup->newSceneName.empty() ? Strings::Get(popup->newSceneName) : "";
        iconName = "AX_new_scene_icon";
        break;
    case LevelUpAwardType::scoreMultiple:
        titleText = Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_MULTIPLE);
        bottomText = Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_SCORE);
        iconName = "A_new_level_score_icon";
        break;
    case LevelUpAwardType::newHelmet:
        titleText = Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_NEW);
        bottomText = Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_HELMET);
        iconName = "icon_upgrades_helmet";
        break;
    }
    // Written even when empty, so a reused entry does not keep the text of an earlier award.
    if (title) {
        title->setText(titleText);
    }
    if (bottom) {
        bottom->setText(bottomText);
    }
    if (icon) {
        icon->setSpriteName(iconName);
    }
}
