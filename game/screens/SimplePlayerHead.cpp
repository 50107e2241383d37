/*
 * Shows the player's level and progress to the next one; RefreshInfo reads the profile once on
 * awake, and later changes appear only when it is called again.
 */
#include "game/screens/SimplePlayerHead.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/LevelExpManagerNew.h"

ENGINE_REGISTER_COMPONENT(SimplePlayerHead);

void SimplePlayerHead::fields(engine::FieldVisitor& v) {
    v("expLabel", expLabel);
    v("lvLabel", lvLabel);
    v("headSprite", headSprite);
    v("expSlider", expSlider);
}

void SimplePlayerHead::RefreshInfo() {
    const auto& profile = PlayerInfoNew::Instance();
    const int level = profile.AmountOfLevel();
    const int need = LevelExpManagerNew::GetToNextLevelExp(level);
    const int exp = profile.AmountOfExp();
    if (expSlider) {
        // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
        // A need of zero or less shows an empty bar instead of dividing by it.
        expSlider->setValue(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 0.0f);
    }
    if (expLabel) {
        expLabel->setText(TextFormatNew::Fraction(exp, need));
    }
    if (lvLabel) {
        lvLabel->setText(TextFormatNew::LvSpaced(level));
    }
}
