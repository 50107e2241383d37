// The lucky wheel: its weighted draw, its turn, its spin button's payment and free-spin
// clock, on the shipped popup opened from the shipped main menu.
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIHitRect.h"
#include "game/progression/LotteryButtonHelpNew.h"
#include "game/progression/RewardUINew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/WheelSpinNew.h"
#include "game/screens/WheelSurfPopupNew.h"
#include "screens/MenuFixture.h"
#include "support/OffscreenLook.h"

#include <cmath>
#include <limits>

namespace {

// The first case reaches 720 in 720 / 360 = 2 s over 720 units and brakes in 720 / 180 = 4 s over
// 1440, leaving 1440 units, or 2 s, of cruising. The second has just 90 units: its peak is the
// root of 90 * 240, about 147, giving 147 / 360 = 0.408 s up and 147 / 180 = 0.816 s down.
TEST(WheelSpin, RampsCruiseAndStopOnTheTravel) {
    struct Case {
        double travel, speed, acc, dec, accTime, constTime, decTime;
    };
    const Case cases[] = {
        {3600, 720, 360, 180, 2, 2, 4},         // the full profile
        {90, 720, 360, 180, 0.4082, 0, 0.8165}, // too short for the ramps: a lower peak
        {500, 0, 360, 180, 0, 0, 0},            // no speed: lands at once
    };
    for (const Case& c : cases) {
        WheelSpinNew spin;
        spin.Start(c.travel, c.speed, c.acc, c.dec);
        EXPECT_NEAR(spin.AccTime(), c.accTime, 1e-3) << c.travel;
        EXPECT_NEAR(spin.ConstTime(), c.constTime, 1e-3) << c.travel;
        EXPECT_NEAR(spin.DecTime(), c.decTime, 1e-3) << c.travel;
        int frames = 0;
        double covered = 0, fastest = 0;
        // The frame limit ends the loop if a spin never stops. A spin without speed is still
        // running after its start, and a step hands over its whole travel.
        while (spin.Running() && frames < 100000) {
            covered += spin.Step(1.0 / 60);
            fastest = std::max(fastest, spin.Speed());
            ++frames;
        }
        EXPECT_DOUBLE_EQ(covered, c.travel) << "the wheel stops exactly on its travel";
        EXPECT_LE(fastest, std::max(c.speed, 0.0) + 1e-9);
        // Whole frames rarely match the computed time, so two frames of difference are allowed.
        EXPECT_NEAR(frames / 60.0, spin.TotalTime(), 2.0 / 60);
    }
}

// The shares fit a whole number drawn from 0 to 100 with both ends included: 0 to 10 gives 11
// chances to the first weight of 10, then 20 and 70 follow, 101 in all.
TEST(WheelDraw, DrawsByWeightAndSurvivesBadTables) {
    // A fixed seed makes the counts the same on each run, so the narrow tolerances cannot fail by
    // chance.
    engine::Random::seed(7);
    int wins[3] = {};
    // 101 chances times 200, so the expected wins are whole numbers: 2200, 4000 and 14000.
    const int draws = 20200;
    for (int i = 0; i < draws; ++i) {
        ++wins[WheelSurfPopupNew::Get({10, 20, 70})];
    }
    EXPECT_NEAR(wins[0] / double(draws), 11.0 / 101, 0.01);
    EXPECT_NEAR(wins[1] / double(draws), 20.0 / 101, 0.012);
    EXPECT_NEAR(wins[2] / double(draws), 70.0 / 101, 0.012);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = 3e9f; // beyond int when summed
    struct Case {
        std::vector<float> weights;
        int only; // the one index that may win; -1: any index in range
    };
    // An empty table answers 0. A zero, negative or not-a-number weight never wins while another
    // weight is positive, even in first place. With all weights zero, or a sum too large for an
    // int, the result must merely be a valid index.
    const Case cases[] = {{{}, 0},       {{0, 5, 0}, 1},  {{-5, 10}, 1},
                          {{nan, 3}, 1}, {{0, 0, 0}, -1}, {{big, big}, -1}};
    for (const Case& c : cases) {
        // A single draw could hit the right index by luck, so each table is drawn from repeatedly.
        for (int i = 0; i < 50; ++i) {
            const int got = WheelSurfPopupNew::Get(c.weights);
            if (c.only >= 0) {
                ASSERT_EQ(got, c.only);
            } else {
                ASSERT_GE(got, 0);
                ASSERT_LT(got, static_cast<int>(c.weights.size()));
            }
        }
    }
}

// Opens the wheel from the menu and follows a spin from the tap to the landing. The drawn index,
// the wheel's angle, the icon on top and the profile's balances are compared with one another, so
// a draw, a payment and a landing that disagree are noticed.
class WheelPopupTest : public MenuFixture {
protected:
    void SetUp() override {
        // The screen set and the spin count are static and outlive the popup, so they are cleared
        // before the menu is built.
        WheelSurfPopupNew::ResetStatics();
        GameStatsNew::ResetInstance(); // the menu's spins count in the run counters too
        engine::Random::seed(12345);
        profile().tutorialStep(3);
        showMenu();
        // Popups that came up with the menu would lie over it, so they are closed and given time
        // to go.
        controller->CloseAllPopups();
        stepSeconds(0.3f);
    }
    void stepSeconds(float s) {
        // Adding a half rounds to the nearest frame: 0.3 s becomes 18 frames, even if the product
        // falls slightly short of 18.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) {
            engine.step(kDt);
        }
    }
    WheelSurfPopupNew* openFromMenu() {
        auto* menu = controller->GetScreenFromCache(MainScreenNew::kName);
        EXPECT_NE(menu, nullptr);
        // Without a menu the button stays null and is handed on to the click helper, not
        // dereferenced here.
        engine::GameObject* button = menu ? menu->gameObject().findPath("Side/Lottery") : nullptr;
        click(button);
        stepSeconds(0.4f);
        auto* wheel =
            dynamic_cast<WheelSurfPopupNew*>(controller->GetScreenFromCache(WheelSurfPopupNew::kName));
        EXPECT_NE(wheel, nullptr) << "the menu's lucky button opens the wheel";
        return wheel;
    }
    static LotteryButtonHelpNew& spinButton(WheelSurfPopupNew& wheel) { return *wheel.buttonHelp; }
    void spinToTheEnd(WheelSurfPopupNew& wheel) {
        // 1200 frames, about 20 s, is the limit for a spin; one that hangs fails below and does
        // not block the run.
        for (int i = 0; i < 60 * 20 && wheel.Spinning(); ++i) {
            engine.step(kDt);
        }
        ASSERT_FALSE(wheel.Spinning());
    }
    // The pointer stands at the top: the wheel's turn brings the drawn segment under it.
    static void expectLandedOnTheDrawnSegment(WheelSurfPopupNew& wheel) {
        // fmod keeps the sign of the angle, so a wheel turned to -90 gives -90 and needs 360 added
        // to read 270.
        double pointed = std::fmod(wheel.WheelAngle(), 360.0);
        pointed = pointed < 0 ? pointed + 360 : pointed;
        EXPECT_GT(pointed, wheel.SegmentStart(wheel.currentId));
        EXPECT_LT(pointed, wheel.SegmentStart(wheel.currentId) + wheel.SegmentWidth(wheel.currentId));
        // A second check that does not rely on the angle: the icon highest in world space must
        // belong to the drawn prize. It would catch icons laid out differently from their
        // segments.
        float topY = -1e9f;
        int topIndex = -1;
        for (std::size_t i = 0; i < wheel.rewardUIs.size(); ++i) {
            const float y = wheel.rewardUIs[i]->gameObject().transform().position().y;
            if (y > topY) {
                topY = y;
                topIndex = static_cast<int>(i);
            }
        }
        EXPECT_EQ(topIndex, wheel.currentId) << "the drawn prize's icon sits under the pointer";
    }
    // What the profile holds of every kind of prize, to see a prize paid exactly once.
    std::vector<int> holdings() {
        // The order matters: paid() uses the prize type's number as an index into the same four
        // places.
        auto& p = profile();
        return {p.amountOfCoins(), p.amountOfKeys(), p.GetUpgradeAmount(PropTypeNew::scorebooster),
                p.GetUpgradeAmount(PropTypeNew::headstart2000)};
    }
    std::vector<int> paid(const WheelRewardNew& prize) {
        std::vector<int> add(4, 0);
        const auto kind = static_cast<std::size_t>(prize.type);
        // A type numbered 4 or higher has no place in the list, so all the additions stay zero.
        if (kind < add.size()) {
            add[kind] = prize.count; // the character tokens pay nothing
        }
        return add;
    }
};

TEST_F(WheelPopupTest, AFreeSpinPaysTheDrawnPrizeOnceAndLandsOnItsSegment) {
    auto* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(spinButton(*wheel).type, LotteryButtonHelpNew::kFree);
    for (auto& ui : wheel->rewardUIs) {
        ASSERT_TRUE(ui && ui->count);
        EXPECT_EQ(ui->count->text().substr(0, 1), "X");
    }
    const auto before = holdings();
    click(&wheel->buttonHelp->gameObject());
    ASSERT_TRUE(wheel->Spinning());
    EXPECT_EQ(WheelSurfPopupNew::SpinCount(), 1);
    EXPECT_TRUE(wheel->mask->activeSelf()) << "touches are blocked while the wheel turns";
    // The prize is known right after the tap, because the draw comes before the turn. It is copied
    // so that later changes to the wheel's list cannot alter the expectation.
    const WheelRewardNew prize = wheel->rewardItems_Selected[static_cast<std::size_t>(wheel->currentId)];
    auto expected = before;
    const auto add = paid(prize);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        expected[i] += add[i];
    }
    EXPECT_EQ(holdings(), expected) << "paid before the wheel turns";
    EXPECT_FALSE(wheel->OnMainKey()) << "no second spin while it turns";

    // The landing is checked before the reward popup is dismissed, while the wheel still rests on
    // this draw.
    spinToTheEnd(*wheel);
    expectLandedOnTheDrawnSegment(*wheel);

    EXPECT_TRUE(controller->IsPopupAlreadyQueued(FreeRewardManagerNew::kPopup));
    finishRewardPopup();
    stepSeconds(0.2f);
    EXPECT_EQ(holdings(), expected) << "the announcement pays nothing more";
    EXPECT_FALSE(wheel->mask->activeSelf());
    EXPECT_EQ(spinButton(*wheel).type, LotteryButtonHelpNew::kCoins) << "the free spin is used";
}

TEST_F(WheelPopupTest, TheFreeSpinComesBackFourHoursLater) {
    auto* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    click(&wheel->buttonHelp->gameObject());
    spinToTheEnd(*wheel);
    finishRewardPopup();
    stepSeconds(0.1f);
    auto& button = spinButton(*wheel);
    struct Case {
        std::int64_t after; // since the free spin was used, roughly: the spin itself took a few seconds
        bool free;
        const char* left;
    };
    const std::int64_t used = kJune10Noon; // the fake clock stands still while frames step
    // The boundary itself is not free yet: at exactly four hours the countdown reads zero but the
    // coin price still applies, and one second later the free spin is there.
    const Case cases[] = {{4 * 3600 * kSecond - kSecond, false, "00:00:01"},
                          {4 * 3600 * kSecond, false, "00:00:00"},
                          {4 * 3600 * kSecond + kSecond, true, nullptr}};
    for (const Case& c : cases) {
        // The clock jumps, and one frame lets the button notice the new time and refresh its type
        // and countdown.
        engine::Clock::setFake(used + c.after);
        engine.step(kDt);
        EXPECT_EQ(button.type == LotteryButtonHelpNew::kFree, c.free) << c.after;
        EXPECT_EQ(button.nextFreeTimeGo->activeSelf(), !c.free) << c.after;
        if (c.left) {
            EXPECT_EQ(button.timeLbl->text(), c.left);
        }
    }
}

TEST_F(WheelPopupTest, APaidSpinNeedsItsPriceInCoins) {
    // The free spin is used up before the wheel opens, so the button starts with its coin price.
    profile().UseLotteryFree();
    auto* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    auto& button = spinButton(*wheel);
    ASSERT_EQ(button.type, LotteryButtonHelpNew::kCoins);
    const int price = button.amount;
    ASSERT_GT(price, 0);

    // One coin short is the closest failing balance; below, the exact price is the lowest that
    // passes.
    profile().amountOfCoins(price - 1);
    click(&button.gameObject());
    EXPECT_FALSE(wheel->Spinning());
    EXPECT_EQ(profile().amountOfCoins(), price - 1) << "nothing charged";
    EXPECT_TRUE(controller->IsPopupAlreadyQueued("NotEnoughCurencyPopup"));
    controller->CloseAllPopups();
    stepSeconds(0.3f);

    wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    profile().amountOfCoins(price);
    // The coins won when the drawn prize is of another kind.
    const auto prizeCoinsBefore = 0;
    click(&wheel->buttonHelp->gameObject());
    ASSERT_TRUE(wheel->Spinning());
    const WheelRewardNew& prize = wheel->rewardItems_Selected[static_cast<std::size_t>(wheel->currentId)];
    // The balance equals the price, so paying leaves 0 and the final amount is just the prize's
    // coins, if it has any.
    const int won = prize.type == WheelRewardNew::Type::CoinNew ? prize.count : prizeCoinsBefore;
    EXPECT_EQ(profile().amountOfCoins(), won) << "exactly the price charged, the prize paid";
}

TEST_F(WheelPopupTest, OnTheGameOverScreenTheSpinIsAVideoThatOnlyLogs) {
    // The set is static and must be chosen before the popup opens, since the button takes its type
    // from it.
    WheelSurfPopupNew::screenUI = WheelSurfPopupNew::ScreenUINew::GameOverUI;
    controller->PushPopup(WheelSurfPopupNew::kName);
    stepSeconds(0.4f);
    auto* wheel = dynamic_cast<WheelSurfPopupNew*>(controller->GetScreenFromCache(WheelSurfPopupNew::kName));
    ASSERT_NE(wheel, nullptr);
    auto& button = spinButton(*wheel);
    EXPECT_EQ(button.type, LotteryButtonHelpNew::kVideo);
    EXPECT_TRUE(button.watchVideo->activeSelf());
    EXPECT_FALSE(button.free->activeSelf());
    EXPECT_FALSE(button.buttonCollider->enabled());
    const auto before = holdings();
    // The collider is off, so a touch would not arrive; the handler is called directly to show
    // that it starts nothing.
    button.OnClick();
    EXPECT_FALSE(wheel->Spinning()) << "no video is played, so no spin";
    EXPECT_EQ(holdings(), before);

    GameStatsNew::Instance().gameOverPlayLotteryCount(2);
    // The play count was changed behind the button's back, so it has to be told to work out its
    // type again.
    button.Reload(true);
    EXPECT_EQ(button.type, LotteryButtonHelpNew::kNone) << "two game-over plays: no way to spin";
    EXPECT_FALSE(button.watchVideo->activeSelf());
    GameStatsNew::Instance().gameOverPlayLotteryCount(0);

    controller->CloseAllPopups();
    stepSeconds(0.4f);
    EXPECT_EQ(WheelSurfPopupNew::screenUI, WheelSurfPopupNew::ScreenUINew::FrontUI)
        << "hiding goes back to the menu's set";
}

TEST_F(WheelPopupTest, SpinAfterSpinLandsTrueEitherWay) {
    auto* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    // Enough for the paid spins that follow the first, free one.
    profile().amountOfCoins(10000);
    // Each spin starts from the angle the previous one left, so an error in counting from that
    // rest position, or in changing direction, would put a later landing off its segment.
    for (bool clockwise : {true, true, false, false, false}) {
        wheel->isClockWise = clockwise;
        click(&wheel->buttonHelp->gameObject());
        ASSERT_TRUE(wheel->Spinning());
        spinToTheEnd(*wheel);
        expectLandedOnTheDrawnSegment(*wheel);
        finishRewardPopup();
        stepSeconds(0.1f);
    }
}

TEST_F(WheelPopupTest, TheLandingKeepsTwoUnitsFromTheSegmentsEdges) {
    auto* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    // One weight unit is 360 / 90 = 4 degrees, so segment 1 runs from 120 to 360. The landings
    // found reach from (30 + 2) * 4 = 128 to (30 + 57) * 4 = 348.
    wheel->rewardDisplayWeights = {30, 60};
    wheel->total = 90;
    double lowest = 1e9, highest = -1e9;
    for (int i = 0; i < 300; ++i) {
        // The landing angle is read right after the target is chosen, without turning the wheel,
        // and repeated often enough to meet both ends of the range.
        wheel->GoTo(1);
        double at = std::fmod(wheel->LandingAngle(), 360.0);
        at = at < 0 ? at + 360 : at;
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
    }
    EXPECT_NEAR(lowest, 128, 0.01);
    EXPECT_NEAR(highest, 348, 0.01);
}

TEST_F(WheelPopupTest, ThePegFunctionIsATriangleWave) {
    auto* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    // Eight pegs make a period of 360 / 8 = 45 degrees with its peak of 22.5 halfway. So 33.75
    // gives 45 - 33.75 = 11.25, 370 is 10 past a peg and gives 10, and 359 is 1 short of one and
    // gives 1. A negative angle swings like its positive twin.
    wheel->pointerFrequency = 8;
    wheel->pointerDeltaAngel = 22.5f;
    const std::pair<float, float> cases[] = {{0, 0},  {11.25f, 11.25f},  {22.5f, 22.5f}, {33.75f, 11.25f},
                                             {45, 0}, {-11.25f, 11.25f}, {370, 10},      {359, 1}};
    for (auto [angle, swing] : cases) {
        EXPECT_NEAR(wheel->ClampAngel(angle), swing, 1e-3) << angle;
    }
    // Zero pegs have no period to divide the circle by, so the function must answer 0 for an angle
    // that gave 11.25 before.
    wheel->pointerFrequency = 0;
    EXPECT_EQ(wheel->ClampAngel(11.25f), 0) << "no pegs: the pointer stays still";
}

// The popup as a player sees it, at a phone's upright size and a desktop window's.
struct Look {
    int width;
    int height;
};
// Inherits the wheel's set-up and helpers and runs them once for each window size.
class WheelLookTest : public WheelPopupTest, public ::testing::WithParamInterface<Look> {};

TEST_P(WheelLookTest, TheWheelShowsItsSegmentsAndSpinButton) {
    auto look = std::make_unique<test_support::OffscreenLook>(engine, GetParam().width, GetParam().height,
                                                              engine::Color(0.45f, 0.65f, 0.9f));
    ASSERT_NE(look->render(), nullptr) << look->error();
    stepSeconds(0.1f);
    look->shot("menu_lucky_button");
    auto* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    auto image = look->shot("wheel_free");
    ASSERT_NE(image, nullptr);
    // Just two colours are checked, the hub and the button; the other pictures are taken without
    // examining their pixels here.
    const engine::Color hub = look->at(*image, 0, 10);
    EXPECT_GT(hub.r, 0.8f) << "the gold hub in the middle of the wheel";
    const engine::Color button = look->at(*image, -120, -400);
    EXPECT_GT(button.g, button.b) << "the green free-spin button";

    click(&wheel->buttonHelp->gameObject());
    stepSeconds(1.3f);
    look->shot("wheel_turning");
    // 400 frames of 0.05 s keep the same 20 s limit with far fewer pictures to draw.
    for (int i = 0; i < 400 && wheel->Spinning(); ++i) {
        engine.step(0.05f); // coarse frames: each is drawn in software
    }
    finishRewardPopup();
    stepSeconds(0.3f);
    look->shot("wheel_paid");

    controller->CloseAllPopups();
    stepSeconds(0.3f);
    // Set only after the old popup has gone, because hiding it puts the static back to the menu's
    // set.
    WheelSurfPopupNew::screenUI = WheelSurfPopupNew::ScreenUINew::GameOverUI;
    controller->PushPopup(WheelSurfPopupNew::kName);
    stepSeconds(0.4f);
    look->shot("wheel_gameover");
    controller->CloseAllPopups();
    controller->SwitchScreen("GameoverUI");
    stepSeconds(0.6f);
    look->shot("gameover_lucky_button");
}

INSTANTIATE_TEST_SUITE_P(Sizes, WheelLookTest, ::testing::Values(Look{540, 960}, Look{1280, 720}),
                         [](const ::testing::TestParamInfo<Look>& size) {
                             // Gives names such as 540x960; test names may hold only letters,
                             // digits and underscores, so the sizes are joined by a letter.
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace
