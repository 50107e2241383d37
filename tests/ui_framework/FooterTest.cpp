/*
 * Checks the footer bar that a menu screen builds from a template on its first showing: which
 * button is filled, and when the badges appear. The fixture offers one character for sale, so the
 * coins in the profile alone decide the character badge. Tests make a screen with menu, show it,
 * and then read the footer through the screen's handler. Hiding and showing again matters, because
 * the footer is kept while its badges and its purchase listener are renewed.
 */
#include "ScreenFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/CharactersNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/ui_framework/UIFooterHandler.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kNoSelection = "没有设置初始选择按钮！";

struct FooterTest : ScreenFixture {
    // The character tables are static and shared by all tests in the process, so they are emptied
    // before being filled and again afterwards.
    FooterTest() {
        CharactersNew::characterData.clear();
        CharactersNew::characterOrder.clear();
        CharactersNew::Model frog;
        frog.Price = 1000;
        frog.unlockType = CharactersNew::UnlockTypeNew::coins;
        CharactersNew::characterData[CharactersNew::CharacterType::FrogMan] = frog;
        CharactersNew::characterOrder.push_back(CharactersNew::CharacterType::FrogMan);
    }
    ~FooterTest() override {
        CharactersNew::characterData.clear();
        CharactersNew::characterOrder.clear();
    }
    // The template and the selected button are set before Init and Show, as the footer is built
    // from them. A selection of 0 means no button.
    RecordingScreen& menu(int selected) {
        auto& s = screen("Menu");
        s.FooterPrefab = engine::TemplateRef("Prefabs/Footer/FooterBar");
        s.selectedFooterButton = selected;
        s.Init();
        return s;
    }
    // Counts matching lines instead of just finding one, so a message logged twice is noticed.
    static int linesWith(const engine::LogCapture& log, const char* text) {
        int n = 0;
        for (const auto& line : log.lines()) {
            n += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // Reads the badge's own active flag, which does not depend on its parents. Index 0 is the
    // character badge, 1 the upgrade badge.
    static bool badgeShown(UIFooterHandler& f, std::size_t i) { return f.tips[i]->gameObject().activeSelf(); }
};

TEST_F(FooterTest, NoSelectedButtonLeavesBothUnselectedAndLogsOnceAtTheFirstShowing) {
    // The capture starts before the screen exists, so a message from building or from showing is
    // counted alike.
    engine::LogCapture log;
    auto& s = menu(0);
    s.Show();
    ASSERT_TRUE(s._footerHandler);
    UIFooterHandler& footer = *s._footerHandler;
    EXPECT_EQ(linesWith(log, kNoSelection), 1);
    for (FootItemNew* item : {&footer.character, &footer.upgrade}) {
        EXPECT_FALSE(item->isFilled);
        EXPECT_FALSE(item->fill->enabled());
        EXPECT_EQ(item->label->color().b, FootItemNew::UnSel.b);
        EXPECT_EQ(item->label->effectStyle(), engine::UIEffect::None);
    }
    EXPECT_FALSE(footer.character.label->text().empty()) << "the localised caption";

    s.TryHide();
    s.Show();
    EXPECT_EQ(linesWith(log, kNoSelection), 1) << "the footer is built on the first showing only";
    // The search includes inactive objects, so a second footer left hidden would be counted too.
    EXPECT_EQ(s.gameObject().getComponentsInChildren<UIFooterHandler>(true).size(), 1u);
}

TEST_F(FooterTest, SelectedUpgradeButtonIsFilledAndOutlined) {
    engine::LogCapture log;
    auto& s = menu(UIFooterHandler::kUpgradeButton);
    s.Show();
    UIFooterHandler& footer = *s._footerHandler;
    EXPECT_TRUE(footer.upgrade.isFilled);
    EXPECT_TRUE(footer.upgrade.fill->enabled());
    EXPECT_EQ(footer.upgrade.label->effectStyle(), engine::UIEffect::Outline);
    EXPECT_FALSE(footer.character.isFilled);
    EXPECT_EQ(linesWith(log, kNoSelection), 0);
}

TEST_F(FooterTest, BadgesFollowTheProfileAtEveryShowingAndAfterAPurchase) {
    auto& profile = PlayerInfoNew::Instance();
    // Exactly the price of the one character, so the badge must treat an equal amount as enough.
    profile.amountOfCoins(1000);
    auto& s = menu(UIFooterHandler::kCharacterButton);
    s.Show();
    UIFooterHandler& footer = *s._footerHandler;
    EXPECT_TRUE(badgeShown(footer, 0)) << "a character can be bought";
    EXPECT_FALSE(badgeShown(footer, 1)) << "no upgrade table, nothing to upgrade";

    // The coins change before the event is raised, so that the refresh it causes reads the new
    // amount.
    profile.amountOfCoins(0);
    PurchaseHandlerNew::TriggerUpgradePurchase();
    EXPECT_FALSE(badgeShown(footer, 0));

    s.TryHide();
    EXPECT_EQ(PurchaseHandlerNew::UpgradePurchaseListeners(), 0u) << "a hidden footer stops listening";
    profile.amountOfCoins(5000);
    s.Show();
    EXPECT_TRUE(badgeShown(footer, 0));

    // The badges bob by 8 units, starting a frame after the footer starts.
    glm::vec3 rest = footer.tips[0]->gameObject().transform().localPosition();
    stepSeconds(0.45f);
    float lifted = footer.tips[0]->gameObject().transform().localPosition().y - rest.y;
    EXPECT_GT(lifted, 6.0f);
    EXPECT_LE(lifted, UIFooterHandler::kBobHeight + 0.01f);
}

} // namespace
