/*
 * Checks what the subscription popup and a shop product button show for a given profile and
 * product. The popup is opened through the controller, and its texts, switch and touch area are
 * compared with the profile; changes made with the switch are then looked for in the profile. The
 * clock is frozen so that a stored reminder time can be compared exactly.
 */
#include "engine/core/Clock.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "game/core/Strings.h"
#include "game/progression/InAppDataNew.h"
#include "game/progression/InAppProfileNew.h"
#include "game/progression/SubscriptionPopupNew.h"
#include "game/screens/CoinButtonHelperNew.h"
#include "ui_framework/ScreenFixture.h"

namespace {

class SubscriptionPopupTest : public ScreenFixture {
protected:
    SubscriptionPopupTest() { engine::Clock::setFake(kNow); }
    // The fake clock is process-wide, so it has to be given up or later tests would run on frozen
    // time.
    ~SubscriptionPopupTest() override { engine::Clock::useSystem(); }

    // One frame is stepped after the push so that the popup's first update has run before a test
    // reads it.
    SubscriptionPopupNew& show() {
        controller->PushPopup(SubscriptionPopupNew::kName);
        engine.step(kDt);
        auto* popup =
            dynamic_cast<SubscriptionPopupNew*>(controller->GetScreenFromCache(SubscriptionPopupNew::kName));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    // Seconds multiplied up to microseconds, the unit in which the reminder pause is added.
    static constexpr std::int64_t kNow = 1'781'092'800LL * 1'000'000;
};

TEST_F(SubscriptionPopupTest, ItOffersTheTrialUntilSubscribedAndItsSwitchPausesTheRemindersForADay) {
    auto& profile = PlayerInfoNew::Instance();
    SubscriptionPopupNew& popup = show();
    EXPECT_EQ(popup.purchaseLabel->text(), Strings::Get(LanguageKey::UI_POPUP_SUBSCRIBE_BUTTON_TRIAL));
    EXPECT_TRUE(popup.trialDescription->gameObject().activeSelf());
    EXPECT_TRUE(popup.purchaseBtn->gameObject().getComponent<engine::UIHitRect>()->enabled());
    ASSERT_EQ(popup.advantages.size(), 6u);
    EXPECT_EQ(popup.advantages[4]->text(), Strings::Get(LanguageKey::UI_POPUP_SUBSCRIBE_CONTENT_MONK));
    EXPECT_NE(popup.termsLink->text().find("[url="), std::string::npos) << "a link to the terms";
    const int coins = profile.amountOfCoins();
    // The handler is called directly, and neither the balance nor the subscription may change.
    popup.purchaseBtn->onClick();
    EXPECT_EQ(profile.amountOfCoins(), coins) << "the pay button buys nothing";
    EXPECT_FALSE(profile.hasSubscribed());

    // Setting the value runs the switch's own handler, which writes the flag and the next reminder
    // time to the profile.
    popup.toggle->setValue(true);
    EXPECT_TRUE(profile.ignoreSubscriptionPopup());
    EXPECT_EQ(profile.ignoreSubscriptionNextTime(), kNow + SubscriptionPopupNew::kReminderPauseMicros);
    popup.toggle->setValue(false);
    EXPECT_FALSE(profile.ignoreSubscriptionPopup());

    // The flag is written to the profile and not through the switch, so the popup must read it
    // back when it is shown again.
    profile.ignoreSubscriptionPopup(true);
    profile.hasSubscribed(true);
    controller->CloseAllPopups();
    // Lets the closing finish, so the next push is a fresh showing that reloads the profile.
    stepSeconds(0.5f);
    SubscriptionPopupNew& again = show();
    EXPECT_EQ(again.purchaseLabel->text(), Strings::Get(LanguageKey::UI_POPUP_SUBSCRIBE_BUTTON_PURCHASED));
    EXPECT_FALSE(again.trialDescription->gameObject().activeSelf());
    // Once subscribed, the button keeps its place and text but takes no more touches.
    EXPECT_FALSE(again.purchaseBtn->gameObject().getComponent<engine::UIHitRect>()->enabled());
    EXPECT_TRUE(again.toggle->value()) << "the switch shows the stored choice";
}

TEST_F(SubscriptionPopupTest, AProductButtonGoesBackToItsPlainLookWithTheBackupDescription) {
    auto& shop = engine.createObject("Shop");
    auto* made = engine.instantiate("prefabs/DynamicLoad/CoinButton", &shop);
    ASSERT_NE(made, nullptr);
    auto* button = made->getComponent<CoinButtonHelperNew>();
    ASSERT_NE(button, nullptr);
    // The prefab's own position is kept as the expected value, so the layout can change without
    // touching this test.
    const glm::vec3 pricePlace = button->price->transform().localPosition();
    // Imitates the look of a discount, with a moved price and an offer text; both must be undone
    // by the call below.
    button->price->transform().setLocalPosition({5, 5, 0});
    button->description->setText("50% off");
    button->ShowNoDiscount("backup");
    EXPECT_EQ(button->description->text(), "backup") << "the table has no descriptions";
    EXPECT_EQ(button->price->transform().localPosition(), pricePlace);
    // The price must be the one of the product at the button's own index.
    EXPECT_EQ(button->price->text(), InAppDataNew::Product(button->index)->price);
}

} // namespace
