/*
 * Fills the popup's labels in two stages: awake() sets the four translated captions once, and
 * Show() rewrites the two figures from the player profile each time the popup opens. The profile
 * is only read here. All text goes through LevelUpPopUpNew::SetText.
 */
#include "game/screens/PlayerLevelPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/screens/LevelUpPopUpNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(PlayerLevelPopupNew);

void PlayerLevelPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("tip", tip);
    v("scoretip", scoretip);
    v("expDescripe", expDescripe);
    v("highScoreTitle", highScoreTitle);
    v("scoreLabel", scoreLabel);
    v("multiPleLabel", multiPleLabel);
    v("head", head);
}

// These captions are looked up only here, so a language change after the popup has awoken does not
// reach them.
void PlayerLevelPopupNew::awake() {
    LevelUpPopUpNew::SetText(tip, Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_INFO));
    LevelUpPopUpNew::SetText(scoretip, Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_SCORE_MULTIPLE));
    LevelUpPopUpNew::SetText(expDescripe, Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_EXP_DESCRIPTION));
    LevelUpPopUpNew::SetText(highScoreTitle, Strings::Get(LanguageKey::High_Score));
}

void PlayerLevelPopupNew::Show() {
    UIBaseScreenNew::Show();
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    // The multiplier shown stays within 1 to 999: a level of 0 reads "1x", 12 reads "12x" and 1500
    // reads "999x".
    const int level = std::clamp(profile.AmountOfLevel(), 1, 999);
    LevelUpPopUpNew::SetText(multiPleLabel, TextFormatNew::Arg0("{0}x", std::to_string(level)));
    LevelUpPopUpNew::SetText(scoreLabel, std::to_string(profile.highestScore()));
    SDKManager::Instance().TrackEvent("UE", "view_show", "用户信息");
}
