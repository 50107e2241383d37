/*
 * Opens the shop's buy popup for different currencies and checks what it shows, that its button
 * runs the action it was given, and that it draws at two screen sizes. offer hands the details to
 * ShopManagerNew, which pushes the popup, and returns that popup from the controller's cache. The
 * buy action counts into bought, so the total proves how often it ran.
 */
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/progression/ShopManagerNew.h"
#include "game/screens/UIBuyPopupNew.h"
#include "support/OffscreenRender.h"
#include "ui_framework/ScreenFixture.h"

#include <cstdlib>

namespace {

struct BuyPopupTest : ScreenFixture {
    BuyPopupTest() { ShopManagerNew::ResetInstance(); }
    // The shop singleton was handed an action that points at this fixture, so it is reset while
    // bought still exists.
    ~BuyPopupTest() override { ShopManagerNew::ResetInstance(); }

    UIBuyPopupNew& offer(int unlockType, const char* price) {
        ShopManagerNew::Instance().SetShopType(LanguageKey::UI_POPUP_NOT_ENOUGH_CURENCY_BUTTON_BUY, "diamond",
                                               25, unlockType, price, [this] { ++bought; });
        auto* popup = dynamic_cast<UIBuyPopupNew*>(controller->GetScreenFromCache(ShopManagerNew::kBuyPopup));
        EXPECT_NE(popup, nullptr) << "the shop pushes the popup from its template";
        return *popup;
    }
    int bought = 0;
};

TEST_F(BuyPopupTest, ShowsTheOfferByCurrencyAndRunsTheBuyAction) {
    struct Case {
        int unlockType;
        bool currencyShown, payShown;
        const char* sprite;
    } cases[] = {{0, false, true, nullptr}, {1, true, false, "jinbi"}, {2, true, false, "diamond"}};
    // Type 0 shows the price as text; 1 and 2 show an icon instead, so only they name a sprite.
    for (const Case& c : cases) {
        auto& popup = offer(c.unlockType, "$0.99");
        ASSERT_TRUE(popup.titleLabel && popup.amountLabel && popup.priceLabel && popup.payLabel);
        EXPECT_EQ(popup.titleLabel->text(), "Buy");
        EXPECT_EQ(popup.amountLabel->text(), "x25");
        EXPECT_EQ(popup.payLabel->text(), "$0.99");
        EXPECT_EQ(popup.currencyIcon->gameObject().activeSelf(), c.currencyShown) << c.unlockType;
        EXPECT_EQ(popup.payLabel->gameObject().activeSelf(), c.payShown) << c.unlockType;
        if (c.sprite) {
            EXPECT_EQ(popup.currencyIcon->spriteName(), c.sprite);
        }
        popup.buyButton->onClick();
        EXPECT_TRUE(popup.isActive) << "the buyer closes it, not the popup";
        popup.closeButton->onClick();
        // Half a second lets the popup finish closing, so the next offer starts from an empty
        // queue.
        stepSeconds(0.5f);
        EXPECT_TRUE(controller->IsPopupQueueEmpty());
    }
    EXPECT_EQ(bought, 3);
}

// Drawn for real; RUNNER_SHOT_DIR keeps the pictures for a look.
struct BuyPopupOnScreenTest : BuyPopupTest, ::testing::WithParamInterface<std::pair<int, int>> {
    // The screen size is global, so it goes back to 720 by 1280 for whichever test runs next.
    ~BuyPopupOnScreenTest() override { engine::Screen::setSize(720, 1280); }
};

TEST_P(BuyPopupOnScreenTest, Draws) {
    auto [w, h] = GetParam();
    std::string error;
    auto system = test_support::offscreenRenderSystem(w, h, error);
    if (!system) {
        GTEST_SKIP() << "no off-screen GL context: " << error;
    }
    // Taken before the move, because the engine owns the system afterwards.
    auto* render = system.get();
    engine.addSystem(std::move(system));
    offer(1, "1200");
    stepSeconds(0.5f);
    auto shot = render->screenshot();
    ASSERT_NE(shot, nullptr);
    if (const char* folder = std::getenv("RUNNER_SHOT_DIR")) {
        shot->savePng(std::string(folder) + "/BuyPopup_" + std::to_string(w) + "x" + std::to_string(h) +
                      ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndLandscape, BuyPopupOnScreenTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}));

} // namespace
