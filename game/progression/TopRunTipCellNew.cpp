/*
 * Dresses a leaderboard title row according to the rank it receives. RefreshUI() picks the colour,
 * cup sprite and text key, and paint() applies the first two to whichever widgets are bound. The
 * last rank is kept in rankId so that a repeat call does no work.
 */
#include "game/progression/TopRunTipCellNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/LanguageKey.h"
#include "game/core/Strings.h"

ENGINE_REGISTER_COMPONENT(TopRunTipCellNew);

void TopRunTipCellNew::fields(engine::FieldVisitor& v) {
    v("titleLabel", titleLabel);
    // The array is exposed one element at a time, so each cup has its own key.
    v("cup0", cups[0]);
    v("cup1", cups[1]);
    v("cup2", cups[2]);
    v("cup3", cups[3]);
    v("goldColor", goldColor);
    v("bronzeColor", bronzeColor);
    v("silverColor", silverColor);
}

void TopRunTipCellNew::RefreshUI(const TopRunner& topRun) {
    if (topRun.rank == rankId) {
        return;
    }
    rankId = topRun.rank;
    // The text keys count up from 0 while the ranks count down from -1: rank -2 takes the silver
    // colour, the silver cup and TOPRUN_RANK1_TITLE.
    LanguageKey title = LanguageKey::TOPRUN_RANK0_TITLE;
    if (rankId == -1) {
        paint(goldColor, "AX_cup_Gold");
    } else if (rankId == -2) {
        paint(silverColor, "AX_cup_Silver");
        title = LanguageKey::TOPRUN_RANK1_TITLE;
    } else if (rankId == -3) {
        paint(bronzeColor, "AX_cup_Copper");
        title = LanguageKey::TOPRUN_RANK2_TITLE;
    }
    if (titleLabel) {
        titleLabel->setText(Strings::Get(title));
    }
}

void TopRunTipCellNew::paint(const engine::Color& color, const char* cup) {
    if (titleLabel) {
        titleLabel->setColor(color);
    }
    for (const auto& sprite : cups) {
        if (sprite) {
            sprite->setSpriteName(cup);
        }
    }
}
