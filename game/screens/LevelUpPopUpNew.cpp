/*
 * Fills the level-up popup from the player's current level. onEnable plays the sound, calls
 * RefreshInfo and sets the fixed texts; AfterShow calls RefreshInfo again. RefreshInfo rebuilds
 * the award list from the character, city and helmet tables, places the items that are needed and
 * hands each of them its kind through InitInfo. What it finds to unlock stays in canUnlockCharType
 * and newSceneName, which other code can reach through instance().
 */
#include "game/screens/LevelUpPopUpNew.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/HelmetsNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/track/CityNew.h"
#include "game/track/TrackControllerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(LevelUpPopUpNew);

namespace {
// The slot is a local static, built on the first call, so it does not depend on the order in which
// other globals are initialised.
engine::Ref<LevelUpPopUpNew>& instanceSlot() {
    static engine::Ref<LevelUpPopUpNew> slot;
    return slot;
}

// Several characters or helmets can share one level, yet each kind takes a single item of the
// popup.
void addOnce(std::vector<LevelUpAwardType>& list, LevelUpAwardType type) {
    if (std::find(list.begin(), list.end(), type) == list.end()) {
        list.push_back(type);
    }
}
} // namespace

LevelUpPopUpNew* LevelUpPopUpNew::instance() {
    return instanceSlot().get();
}

void LevelUpPopUpNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("label_levelup", label_levelup);
    v("label_multiple", label_multiple);
    v("label_locktip", label_locktip);
    v("level", level);
    v("scoreMultiple", scoreMultiple);
    v("audioSource", audioSource);
    v("levelUpAwards", levelUpAwards);
}

void LevelUpPopUpNew::awake() {
    // A second popup that awakes while the slot is taken does not replace the first.
    if (!instanceSlot()) {
        instanceSlot() = engine::Ref<LevelUpPopUpNew>(this);
    }
}

void LevelUpPopUpNew::onDestroy() {
    // Only the registered popup empties the slot, so destroying another one leaves instance()
    // working.
    if (instanceSlot().get() == this) {
        instanceSlot().reset();
    }
}

void LevelUpPopUpNew::onEnable() {
    if (audioSource) {
        audioSource->play();
    }
    RefreshInfo();
    if (label_levelup) {
        label_levelup->setText(Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_TITILE));
    }
    if (label_multiple) {
        label_multiple->setText(Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_SCORE_MULTIPLE));
    }
    if (label_locktip) {
        label_locktip->setText(Strings::Get(LanguageKey::UI_POPUP_LEVEL_UP_YOU_UNLOCK));
    }
}

void LevelUpPopUpNew::AfterShow() {
    UIBaseScreenNew::AfterShow();
    // RefreshInfo starts from an empty list, so this second run after onEnable adds no duplicate
    // items.
    RefreshInfo();
}

void LevelUpPopUpNew::SetText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

void LevelUpPopUpNew::ShowDigits(const std::vector<engine::Ref<engine::UISprite>>& digits, int value) {
    // The digits are laid out from the left. With three sprites, 42 becomes "42": the first two
    // show 4 and 2 and the third is switched off. A negative value shows 0.
    const std::string text = std::to_string(std::clamp(value, 0, 999));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (!digits[i]) {
            continue;
        }
        const bool used = i < text.size();
        digits[i]->gameObject().setActive(used);
        if (used) {
            digits[i]->setSpriteName(std::string("A_sz") + text[i]);
        }
    }
}

void LevelUpPopUpNew::ShowScoreMultiple() {
    const int L = PlayerInfoNew::Instance().AmountOfLevel();
    if (level) {
        level->setText(std::to_string(L));
    }
    ShowDigits(scoreMultiple, L);
}

std::vector<glm::vec3> LevelUpPopUpNew::ItemPlaces(int count) {
    // The clamp means the result is never empty: a count of 0 gives the single centred place, a
    // count of 5 the row of three.
    switch (std::clamp(count, 1, kItems)) {
    case 1:
        return {{0, -38, 0}};
    case 2:
        return {{-100, -38, 0}, {100, -38, 0}};
    default:
        return {{-180, -38, 0}, {0, -38, 0}, {180, -38, 0}};
    }
}

void LevelUpPopUpNew::RefreshInfo() {
    // A level below 1 is looked up as level 1 here, while ShowScoreMultiple reads the level from
    // the profile itself.
    const int L = std::max(1, PlayerInfoNew::Instance().AmountOfLevel());
    ShowScoreMultiple();
    levelAwardDic.clear();
    const CityNew* city = TrackControllerNew::HasInstance()
                              ? TrackControllerNew::Instance().NextTaskSetWithUnlockCity(L)
                              : nullptr;
    // Pushed before the tables are searched, so the multiplier takes the first slot and the list
    // holds at least one entry.
    levelAwardDic.push_back(LevelUpAwardType::scoreMultiple);
    canUnlockCharType = CharactersNew::CharacterType::None;
    // Each match overwrites canUnlockCharType, so of several characters at this level the last one
    // in table order stays, under one newChar item.
    for (const auto& [type, model] : CharactersNew::characterData) {
        if (type != CharactersNew::CharacterType::None && model.Level != 0 && model.Level == L) {
            canUnlockCharType = type;
            addOnce(levelAwardDic, LevelUpAwardType::newChar);
        }
    }
    // The name is stored only when the city opens at exactly this level; otherwise newSceneName
    // keeps its earlier value.
    if (city && L == city->lockedTaskSet) {
        newSceneName = city->cityName;
        addOnce(levelAwardDic, LevelUpAwardType::newScreen);
    }
    for (const auto& [kind, helm] : HelmetsBase::helmData) {
        if (static_cast<int>(kind) != 0 && helm.level != 0 && helm.level == L) {
            addOnce(levelAwardDic, LevelUpAwardType::newHelmet);
        }
    }
    // Three slots: a level bringing more shows the first three in the order above.
    const int shown = std::min(static_cast<int>(levelAwardDic.size()), kItems);
    const std::vector<glm::vec3> places = ItemPlaces(shown);
    // places has exactly `shown` entries, so it may be indexed only below that. Items past it are
    // switched off, which also clears away those left from an earlier, fuller level.
    for (int i = 0; i < static_cast<int>(levelUpAwards.size()); ++i) {
        LevelUpAwardUINew* item = levelUpAwards[static_cast<std::size_t>(i)].get();
        if (!item) {
            continue;
        }
        item->gameObject().setActive(i < shown);
        if (i < shown) {
            item->gameObject().transform().setLocalPosition(places[static_cast<std::size_t>(i)]);
            item->InitInfo(levelAwardDic[static_cast<std::size_t>(i)]);
        }
    }
    // The list serves only this call; the items have already received their kinds.
    levelAwardDic.clear();
}
