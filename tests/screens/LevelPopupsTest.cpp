/*
 * Opens the level popups through the screen controller and checks the digits, award items and
 * texts they show for the player's level and score multiplier. Profile and character data are set
 * before a popup opens, because it fills itself from them on opening; later changes need an
 * explicit refresh. The character table is static and tests overwrite it, so the fixture keeps a
 * copy and puts it back.
 */
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/CharactersNew.h"
#include "game/screens/LevelUpPopUpNew.h"
#include "game/screens/NewLevelVersionTipNew.h"
#include "game/screens/PlayerLevelPopupNew.h"
#include "ui_framework/ScreenFixture.h"

namespace {

class LevelPopupsTest : public ScreenFixture {
protected:
    LevelPopupsTest() {
        CharactersNew::LoadFile();
        // The copy is taken after loading and before a test edits any levels, so the destructor
        // restores the table as loaded.
        characters = CharactersNew::characterData;
    }
    ~LevelPopupsTest() override { CharactersNew::characterData = characters; }

    template <class T> T& open(const char* name) {
        controller->PushPopup(name);
        // Gives the popup time to open and fill in before its contents are read.
        stepSeconds(0.3f);
        auto* popup = dynamic_cast<T*>(controller->GetScreenFromCache(name));
        EXPECT_NE(popup, nullptr) << name;
        return *popup;
    }

    // The shown digit sprites' names.
    static std::vector<std::string> shownDigits(const std::vector<engine::Ref<engine::UISprite>>& digits) {
        std::vector<std::string> out;
        for (const auto& d : digits) {
            // Empty slots and hidden sprites are skipped, so the result's length is the number of
            // digits on show.
            if (d && d->gameObject().activeSelf()) {
                out.push_back(d->spriteName());
            }
        }
        return out;
    }

    // The shown items' titles and places.
    static std::vector<std::pair<std::string, float>> items(const LevelUpPopUpNew& popup) {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& item : popup.levelUpAwards) {
            if (item->gameObject().activeSelf()) {
                out.emplace_back(item->bottom->text(), item->gameObject().transform().localPosition().x);
            }
        }
        return out;
    }

    std::map<CharactersNew::CharacterType, CharactersNew::Model> characters;
};

TEST_F(LevelPopupsTest, TheLevelShowsInOneToThreeDigitSprites) {
    auto& popup = open<LevelUpPopUpNew>(LevelUpPopUpNew::kName);
    using V = std::vector<std::string>;
    // The same sprites serve all three levels, so slots hidden for 7 have to come back for 42 and
    // 105. The zero inside 105 keeps its own sprite.
    const std::pair<int, V> cases[] = {
        {7, V{"A_sz7"}}, {42, V{"A_sz4", "A_sz2"}}, {105, V{"A_sz1", "A_sz0", "A_sz5"}}};
    for (const auto& [level, digits] : cases) {
        LevelUpPopUpNew::ShowDigits(popup.scoreMultiple, level);
        EXPECT_EQ(shownDigits(popup.scoreMultiple), digits) << level;
    }
}

TEST_F(LevelPopupsTest, ALevelBringingOnlyTheMultiplierShowsOneCentredItemAndACharacterAddsASecond) {
    for (auto& [type, model] : CharactersNew::characterData) {
        // With level 0 no character matches the player's level, which leaves the multiplier as the
        // sole award.
        model.Level = 0;
    }
    auto& popup = open<LevelUpPopUpNew>(LevelUpPopUpNew::kName);
    using Items = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(items(popup), (Items{{"Score", 0.0f}}));
    EXPECT_EQ(popup.levelUpAwards[0]->icon->spriteName(), "A_new_level_score_icon");
    EXPECT_EQ(popup.levelUpAwards[0]->gameObject().transform().localPosition().y, -38.0f);
    EXPECT_EQ(popup.label_levelup->text(), "Level up!");

    ASSERT_FALSE(CharactersNew::characterData.empty());
    auto& [type, model] = *CharactersNew::characterData.begin();
    // A character whose level equals the player's counts as unlocked by it. The row then spreads
    // from one item at 0 to two at -100 and 100.
    model.Level = PlayerInfoNew::Instance().AmountOfLevel();
    popup.RefreshInfo();
    EXPECT_EQ(items(popup), (Items{{"Score", -100.0f}, {"Character", 100.0f}}));
    EXPECT_EQ(popup.canUnlockCharType, type);
    EXPECT_EQ(LevelUpPopUpNew::ItemPlaces(3),
              (std::vector<glm::vec3>{{-180, -38, 0}, {0, -38, 0}, {180, -38, 0}}));
}

TEST_F(LevelPopupsTest, TheLevelPopupAndTheTipShowTheMultiplierAndWhatTheNextLevelNeeds) {
    PlayerInfoNew::Instance().highestScore(4321);
    auto& level = open<PlayerLevelPopupNew>(PlayerLevelPopupNew::kName);
    EXPECT_EQ(level.multiPleLabel->text(), "1x");
    EXPECT_EQ(level.scoreLabel->text(), "4321");
    EXPECT_EQ(level.highScoreTitle->text(), "High Score");
    ASSERT_TRUE(level.OnMainKey()) << "OK closes it";
    // Lets the closing finish before the queue is checked and the next popup opens.
    stepSeconds(0.3f);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());

    auto& tip = open<NewLevelVersionTipNew>(NewLevelVersionTipNew::kName);
    EXPECT_EQ(tip.levelLabel->text(), "LV. 1");
    EXPECT_EQ(tip.expLabel->text(), "0/8") << "below level 2 no levels count";
    // A multiplier of 1 takes a single digit sprite.
    EXPECT_EQ(shownDigits(tip.scoreMultiple), std::vector<std::string>{"A_sz1"});
    EXPECT_FLOAT_EQ(NewLevelVersionTipNew::NeededExp(5, 3.5f), 22.0f);
    EXPECT_EQ(NewLevelVersionTipNew::FloatText(22.5f), "22.5");
}

} // namespace
