/*
 * Fills the level tip from the player's current level each time it is shown. Show gets the level
 * from the profile and a coefficient from LevelExpManagerNew, NeededExp turns them into an
 * experience goal, and FloatText prints it. Experience already earned is not read.
 */
#include "game/screens/NewLevelVersionTipNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/screens/LevelUpPopUpNew.h"

#include <cmath>
#include <sstream>

ENGINE_REGISTER_COMPONENT(NewLevelVersionTipNew);

void NewLevelVersionTipNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("scoreMultiple", scoreMultiple);
    v("scoreMulite", scoreMulite);
    v("levelLabel", levelLabel);
    v("titleLabel", titleLabel);
    v("expLabel", expLabel);
    v("expPlanLabel", expPlanLabel);
    v("expSlider", expSlider);
}

float NewLevelVersionTipNew::NeededExp(int level, float coefficient) {
    // Levels below 2 leave just the base of 8. Level 5 with coefficient 3 gives 3 × 4 + 8 = 20.
    const float levels = level >= 2 ? static_cast<float>(level - 1) : 0.0f;
    return coefficient * levels + 8.0f;
}

std::string NewLevelVersionTipNew::FloatText(float value) {
    std::ostringstream out;
    // The stream's default of six significant digits applies: 20 prints as 20, 12.5 as 12.5, and
    // 1234567 as 1.23457e+06.
    out << value;
    return out.str();
}

void NewLevelVersionTipNew::Show() {
    UIBaseScreenNew::Show();
    const int level = PlayerInfoNew::Instance().AmountOfLevel();
    LevelUpPopUpNew::SetText(levelLabel, TextFormatNew::LvSpaced(level));
    const float coefficient = static_cast<float>(LevelExpManagerNew::GetExpCoefficient(level));
    const float needed = NeededExp(level, coefficient);
    LevelUpPopUpNew::SetText(expLabel, "0/" + FloatText(needed));
    if (expSlider) {
        // A goal of zero would make this 0 / 0, which is not a number.
        expSlider->setValue(needed != 0 ? 0.0f / needed : 0.0f);
    }
    LevelUpPopUpNew::SetText(expPlanLabel, Strings::Get(LanguageKey::UI_POPUP_NEWVERSIONTIP_DESCRIPTION));
    LevelUpPopUpNew::SetText(titleLabel, Strings::Get(LanguageKey::UI_POPUP_NEWVERSIONTIP_TITLE));
    LevelUpPopUpNew::ShowDigits(scoreMultiple, level);
    LevelUpPopUpNew::SetText(scoreMulite, Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_SCORE_MULTIPLE));
}
