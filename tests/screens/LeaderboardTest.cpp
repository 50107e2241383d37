/*
 * Checks the data and widgets behind the ranking, from the stored record up to the popup shown
 * while it loads. The record tests work on plain objects and JSON text without the fixture. The
 * widget tests build bare game objects, wire labels and sprites to them by hand and read back what
 * the components write there, while the last test opens its popup through the screen controller.
 * The rival list and the level table are static, so the fixture clears both after each of its
 * tests.
 */
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/TopRunDataNew.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TopRunTipCellNew.h"
#include "game/progression/TopRunToggleNew.h"
#include "game/screens/RankLoadingPopupNew.h"
#include "game/screens/RankTogglesNew.h"
#include "game/screens/SimplePlayerHead.h"
#include "game/screens/TopRunnerManager.h"
#include "ui_framework/ScreenFixture.h"

#include <nlohmann/json.hpp>
#include <regex>

namespace {

class LeaderboardTest : public ScreenFixture {
protected:
    ~LeaderboardTest() override {
        TopRunnerManager::ResetInstance();
        LevelExpManagerNew::dicLevelExpDatas.clear();
    }

    // Without a parent the new object goes under the fixture's root.
    template <class T> T& add(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine.createObject(name, parent ? parent : root).addComponent<T>();
    }
};

} // namespace

TEST(TopRunDataTest, AFreshRecordHasAGeneratedNameAndTheDefaultsInTheirOrder) {
    const TopRunDataNew record;
    // The whole name has to match: a four-digit and a two-digit number follow the word, neither
    // starting with zero. Player482937 passes, Player048210 does not.
    EXPECT_TRUE(std::regex_match(record.playerName, std::regex("Player[1-9][0-9]{3}[1-9][0-9]")))
        << record.playerName;
    EXPECT_EQ(record.country, "NOTSET");
    EXPECT_EQ(record.weekstring, "2013_201917_week");
    std::vector<std::string> keys;
    // The ordered parser keeps the keys as the text has them; the default one would sort them and
    // hide a change of order.
    const auto stored = nlohmann::ordered_json::parse(record.ToJson());
    for (const auto& [key, value] : stored.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"hasBronzeMedal", "playerName", "hasSliverMedal", "country",
                                              "hasGoldMedal", "weekstring"}));
}

TEST(TopRunDataTest, ParseKeepsWhatTheTextLeavesOutAndRefusesWhatIsNoRecord) {
    TopRunDataNew record;
    record.country = "FR";
    record.hasGoldMedal = 2;
    ASSERT_TRUE(record.Parse(R"({"playerName": "A"})"));
    EXPECT_EQ(record.playerName, "A");
    EXPECT_EQ(record.country, "FR");
    EXPECT_EQ(record.hasGoldMedal, 2);
    EXPECT_FALSE(record.Parse("[1, 2]"));
    // One value of the wrong type refuses the whole text, so the valid country beside it is not
    // taken over either.
    EXPECT_FALSE(record.Parse(R"({"playerName": 5, "country": "DE"})"));
    EXPECT_EQ(record.country, "FR") << "a refused text changes nothing";
    // Numbers beyond 32 bits stop at the nearest limit instead of wrapping: 1e30 becomes
    // 2147483647 and -99999999999 becomes -2147483648.
    ASSERT_TRUE(record.Parse(R"({"hasGoldMedal": 1e30, "hasSliverMedal": -99999999999})"));
    EXPECT_EQ(record.hasGoldMedal, INT32_MAX);
    EXPECT_EQ(record.hasSliverMedal, INT32_MIN);
}

TEST_F(LeaderboardTest, TheRivalListAnswersOnlyForIndicesItHolds) {
    auto& manager = add<TopRunnerManager>("TopRunners");
    manager.lstTopRunner = {{1, 500, "Mia"}, {2, 900, "Leo"}};
    ASSERT_EQ(TopRunnerManager::Instance(), &manager);
    TopRunner runner;
    EXPECT_TRUE(manager.GetTopRunner(1, runner));
    EXPECT_EQ(runner.userName, "Leo");
    // Index 2 is one past the end of a list of two. A failed lookup also resets the output, so Leo
    // from the call before does not linger in it.
    EXPECT_FALSE(manager.GetTopRunner(2, runner));
    EXPECT_EQ(runner.userName, "");
    EXPECT_EQ(runner.rank, -1);
    EXPECT_FALSE(manager.GetTopRunner(-1, runner));
}

TEST_F(LeaderboardTest, ThePlayerBadgeShowsLevelAndExperienceAgainstTheNextLevel) {
    LevelExpData band;
    band.minLevel = 1;
    band.maxLevel = 10;
    band.expCoefficient = 10;
    LevelExpManagerNew::dicLevelExpDatas = {{0, band}};
    // Fixing the table's result first tells a wrong level formula apart from a wrong badge below.
    ASSERT_EQ(LevelExpManagerNew::GetToNextLevelExp(3), 28);
    auto& profile = PlayerInfoNew::Instance();
    profile.AmountOfLevel(3);
    profile.AmountOfExp(10);
    auto& badge = engine.createObject("Badge", root);
    // The badge stays inactive while its fields are wired. Switching it on fills them at once,
    // with no frame stepped in between.
    badge.setActive(false);
    auto& head = badge.addComponent<SimplePlayerHead>();
    head.expLabel = &engine.createObject("Exp", &badge).addComponent<engine::UILabel>();
    head.lvLabel = &engine.createObject("Lv", &badge).addComponent<engine::UILabel>();
    head.expSlider = &engine.createObject("Bar", &badge).addComponent<engine::UIProgressBar>();
    badge.setActive(true);
    EXPECT_EQ(head.expLabel->text(), "10/28");
    EXPECT_EQ(head.lvLabel->text(), "LV. 3");
    EXPECT_FLOAT_EQ(head.expSlider->value(), 10.0f / 28.0f);
}

TEST_F(LeaderboardTest, TipRowsTakeTheirRanksColoursAndCupsOnceAndTabsSwitchAlone) {
    auto& cell = add<TopRunTipCellNew>("Tip");
    cell.titleLabel = &engine.createObject("Title", &cell.gameObject()).addComponent<engine::UILabel>();
    cell.cups[0] = &engine.createObject("Cup", &cell.gameObject()).addComponent<engine::UISprite>();
    cell.RefreshUI({-2, 0, ""});
    EXPECT_EQ(cell.titleLabel->text(), "Second best run!");
    EXPECT_EQ(cell.titleLabel->color(), cell.silverColor);
    EXPECT_EQ(cell.cups[0]->spriteName(), "AX_cup_Silver");
    // The changed text is a marker: a refresh with the same rank must leave it alone, while the
    // later move from -2 to -1 must replace it.
    cell.titleLabel->setText("changed");
    cell.RefreshUI({-2, 0, ""});
    EXPECT_EQ(cell.titleLabel->text(), "changed") << "the same rank twice changes nothing";
    cell.RefreshUI({-1, 0, ""});
    EXPECT_EQ(cell.cups[0]->spriteName(), "AX_cup_Gold");
    EXPECT_EQ(cell.titleLabel->text(), "Top run!");

    auto& toggles = add<RankTogglesNew>("Tabs");
    std::vector<TopRunToggleNew*> tabs;
    for (const char* name : {"Global", "Vip", "Friend"}) {
        auto& tab = engine.createObject(name, &toggles.gameObject());
        // The tab is kept inactive until its title has its colour and its background exists, so
        // that it starts up with blue as its own colour.
        tab.setActive(false);
        auto& toggle = tab.addComponent<TopRunToggleNew>();
        toggle.title = &engine.createObject("Title", &tab).addComponent<engine::UILabel>();
        toggle.title->setColor({0, 0, 1, 1});
        toggle.onBg = &engine.createObject("On", &tab).addComponent<engine::UISprite>();
        tab.setActive(true);
        tabs.push_back(&toggle);
    }
    toggles.global = tabs[0];
    toggles.vip = tabs[1];
    toggles.friendToggle = tabs[2];
    toggles.Vip();
    EXPECT_FALSE(tabs[0]->onBg->gameObject().activeSelf());
    EXPECT_TRUE(tabs[1]->onBg->gameObject().activeSelf());
    // The chosen tab shows its own blue; one not chosen turns white.
    EXPECT_EQ(tabs[1]->title->color(), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(tabs[2]->title->color(), (engine::Color{1, 1, 1, 1}));
}

// The shipped loading popup: its tip goes 4 s after the fade's delay, and the back key closes it.
TEST_F(LeaderboardTest, TheLoadingPopupTipEndsByItselfAndTheBackKeyClosesIt) {
    controller->PushPopup(RankLoadingPopupNew::kName);
    engine.step(kDt);
    auto* popup = dynamic_cast<RankLoadingPopupNew*>(controller->GetTopPopup());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->tipLbl);
    ASSERT_TRUE(popup->ta);
    EXPECT_EQ(popup->tipLbl->text(), "Loading the ranking...");
    EXPECT_TRUE(popup->tipLbl->gameObject().activeSelf());
    // The extra tenth of a second carries the clock past the tip's end, so the check does not fall
    // on the boundary frame.
    stepSeconds(popup->ta->delay + RankLoadingPopupNew::kTipSeconds + 0.1f);
    EXPECT_FALSE(popup->tipLbl->gameObject().activeSelf());
    EXPECT_TRUE(popup->OnBackKey());
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}
