/*
 * Fills one cell of the sign-in popup in two steps. Init ties the cell to a day number and copies
 * that day's award out of the shared awards table, which decides the amount, the icon and the
 * colors. Refresh then compares the stored number with the current day to set the day text, tick,
 * mask and selection box, so Init has to run first. Widgets are tested before use, because a
 * template may leave some out.
 */
#include "game/screens/DayItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/DailyLandingAwardsNew.h"

ENGINE_REGISTER_COMPONENT(DayItem);

void DayItem::fields(engine::FieldVisitor& v) {
    v("dayLabel", dayLabel);
    v("rewardIcon", rewardIcon);
    v("countLabel", countLabel);
    v("bgSprite", bgSprite);
    v("tickIcon", tickIcon);
    v("selectBox", selectBox);
    v("blackMask", blackMask);
    v("isBigItem", isBigItem);
}

void DayItem::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

void DayItem::Init(int dayId) {
    dayIndex = dayId;
    const auto& awards = DailyLandingAwardsNew::awards;
    award.reset();
    // Days count from 1 and the table from 0, so day 7 reads entry 6. Day 0, a negative day or one
    // past the table leaves the award empty, and the cell keeps the look it had. The lower bound
    // is tested before the cast, which would turn a negative day into a huge index.
    if (dayId >= 1 && static_cast<std::size_t>(dayId) <= awards.size()) {
        award = awards[static_cast<std::size_t>(dayId - 1)];
    }
    if (!award) {
        return;
    }
    SetLabelOutLine(award->type);
    if (countLabel) {
        countLabel->setText(std::to_string(award->Amount));
    }
    const bool coins = award->type == DailyLandingAwardNew::AwardType::Coins;
    if (rewardIcon) {
        rewardIcon->setSpriteName(coins ? "signIn_coin" : "signIn_key");
    }
    if (bgSprite) {
        if (isBigItem) {
            bgSprite->setSpriteName("signIn_bigBg");
        } else {
            bgSprite->setSpriteName(coins ? "signIn_blueBg" : "signIn_yellowBg");
        }
    }
}

void DayItem::SetLabelOutLine(DailyLandingAwardNew::AwardType awardType) {
    // Whatever is not Keys takes the blue colors here, while Init gives the key icon to whatever
    // is not Coins, so a further award type would need both tests changed.
    const bool keys = awardType == DailyLandingAwardNew::AwardType::Keys;
    if (countLabel) {
        countLabel->setEffectColor(keys ? engine::Color(0.8667f, 0.2f, 0.0902f, 1)
                                        : engine::Color(0.0706f, 0.3882f, 0.9176f, 1));
    }
    if (dayLabel) {
        dayLabel->setColor(keys ? engine::Color(1, 0.9765f, 0.902f, 1)
                                : engine::Color(0.9176f, 0.9843f, 1, 1));
        dayLabel->setEffectColor(keys ? engine::Color(0.7647f, 0.3255f, 0, 1)
                                      : engine::Color(0.1098f, 0.5686f, 0.7725f, 1));
    }
}

void DayItem::Refresh(bool isTodaySignIn, int consecutiveDays) {
    // Once today is signed, the count already includes it and the current cell lies one lower: a
    // count of 3 unsigned and a count of 4 signed both select day 3.
    const int today = isTodaySignIn ? consecutiveDays - 1 : consecutiveDays;
    if (dayIndex == today) {
        if (dayLabel) {
            dayLabel->setText(Strings::Get(LanguageKey::DAILY_CHALLENGE_TODAY_2));
        }
        SetActive(tickIcon, isTodaySignIn);
        SetActive(blackMask, isTodaySignIn);
        SetActive(selectBox, !isTodaySignIn);
        return;
    }
    if (dayLabel) {
        dayLabel->setText(
            TextFormatNew::Arg0(Strings::Get(LanguageKey::DAILY_CHALLENGE_DAY), std::to_string(dayIndex)));
    }
    // Days before the current one get tick and mask whether or not today is signed; later days
    // show neither.
    const bool past = dayIndex < today;
    SetActive(tickIcon, past);
    SetActive(blackMask, past);
    SetActive(selectBox, false);
}
