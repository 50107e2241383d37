/*
 * Checks the popups, buttons, cells and icon flights that tell the player about a reward, mostly
 * by stepping the engine and reading the public state of the components. Popups are pushed by name
 * through the controller, while the flights, the free-video button, the reward cell and the rank
 * list are built by hand from bare objects. The fixture resets the cool-down, flight and
 * free-reward singletons before and after each test, since they would otherwise outlive it.
 * Hand-built objects whose component reads its references on starting are kept inactive until
 * these are set.
 */
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/Strings.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/RestorePurchaseHelperNew.h"
#include "game/progression/UIRewardHelperNew.h"
#include "game/screens/RankCellScrollViewNew.h"
#include "game/screens/UIPreBragPopupHelperNew.h"
#include "game/screens/UIRewardFlyingEffectsNew.h"
#include "game/screens/VideoLoadingPopupNew.h"
#include "game/screens/WatchFreeViewSystemNew.h"
#include "support/StubPopups.h"
#include "ui_framework/ScreenFixture.h"

#include <vector>

namespace {

// A runner cell that keeps what it was last asked to show.
class NotingRankCell : public RankCellNew {
    ENGINE_COMPONENT(NotingRankCell)
    void RefreshUI(const TopRunner& runner) override { shown = runner.userName; }
    // The name from the latest RefreshUI call, empty until the first one; the rank list test reads
    // it to learn which runner a cell stands for.
    std::string shown;
};

class RewardNoticesTest : public ScreenFixture {
protected:
    // The resets come before the step, so the engine's first frame does not run on singletons left
    // over from an earlier test.
    RewardNoticesTest() {
        WatchFreeViewSystemNew::ResetInstance();
        UIRewardFlyingEffectsNew::ResetInstance();
        FreeRewardManagerNew::ResetInstance();
        engine.step(kDt);
    }
    ~RewardNoticesTest() override {
        WatchFreeViewSystemNew::ResetInstance();
        UIRewardFlyingEffectsNew::ResetInstance();
        FreeRewardManagerNew::ResetInstance();
    }

    // Pushes a popup and returns it without stepping the engine, so a test sees it as it is right
    // after the push. The result is null if the cached screen is not a T; callers assert it.
    template <class T> T* push(const std::string& name) {
        controller->PushPopup(name);
        return dynamic_cast<T*>(controller->GetScreenFromCache(name));
    }
    // Creates an object with a T on it, under root when no parent is given. The engine owns the
    // object; tests keep only references to it.
    template <class T> T& add(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine.createObject(name, parent ? parent : root).addComponent<T>();
    }
    // Asks whether the popup is in the controller's queue, which does not say that it is the one
    // on top.
    bool open(const std::string& name) const { return controller->IsPopupAlreadyQueued(name); }
};

} // namespace

ENGINE_REGISTER_COMPONENT(NotingRankCell);

// The shipped popup waits 1800 counted frames and closes once; paused frames do not count,
// and its close does not take the popup under it along.
TEST_F(RewardNoticesTest, TheVideoLoadingPopupGivesUpAfterItsFramesAndClosesOnlyItself) {
    StubPopups stubs({"UnderPopup"});
    controller->PushPopup("UnderPopup");
    engine.step(kDt);
    auto* popup = push<VideoLoadingPopupNew>(VideoLoadingPopupNew::kName);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->frame, 0);
    // The delay varies from one popup to the next, so only its range, 10 to 59, can be checked.
    EXPECT_GE(popup->delay, 10);
    EXPECT_LT(popup->delay, 60);
    EXPECT_EQ(popup->max, 1800);

    auto& game = add<GameNew>("Game");
    game.Paused = true;
    // Paused stops the count through the GameNew object; the engine's frames go on, and 120 of
    // them leave it at 0.
    engine.stepFrames(120, kDt);
    EXPECT_EQ(popup->frame, 0) << "a paused run stops the count";
    game.Paused = false;
    // The count starts from 0, so 1799 frames stop one short of the limit of 1800 and the popup
    // must still be there. The three frames after that take it over the limit.
    engine.stepFrames(1799, kDt);
    EXPECT_TRUE(open(VideoLoadingPopupNew::kName));
    engine.stepFrames(3, kDt);
    EXPECT_FALSE(open(VideoLoadingPopupNew::kName));
    // Gives a second close time to happen: if the popup closed again on the frames after its
    // limit, it would take UnderPopup with it.
    stepSeconds(1);
    EXPECT_TRUE(open("UnderPopup"));
}

TEST_F(RewardNoticesTest, TheCoolDownRegistryAnswersOnlyForKeysItHolds) {
    auto& views = WatchFreeViewSystemNew::Instance();
    // An unknown key is answered with false and an empty text, and asking does not create an
    // entry.
    EXPECT_FALSE(views.IsCoolingDownOver("coins"));
    EXPECT_EQ(views.GetCoolingDownTime("coins"), "");
    views.SetFreeTime("coins"); // absent: nothing
    EXPECT_TRUE(views.times.empty());

    views.AddNewTime("coins", 90);
    EXPECT_TRUE(views.IsCoolingDownOver("coins")) << "a timer never started is over";
    views.SetFreeTime("coins");
    EXPECT_FALSE(views.IsCoolingDownOver("coins"));
    // The text is minutes and seconds, so 90 seconds read 01:30, or 01:29 if the clock ticks over
    // between the start and the reading.
    const std::string left = views.GetCoolingDownTime("coins");
    EXPECT_TRUE(left == "01:30" || left == "01:29") << left;
    views.AddNewTime("coins", 5);
    EXPECT_EQ(views.times.at("coins").interval(), 90) << "a present key keeps its timer";

    // Dropping the registry loses its entries but not the moment the cool-down began. Adding the
    // key again with the same 90 seconds picks that moment up, so the reward cannot be had early
    // by starting over.
    WatchFreeViewSystemNew::ResetInstance();
    WatchFreeViewSystemNew::Instance().AddNewTime("coins", 90);
    EXPECT_FALSE(WatchFreeViewSystemNew::Instance().IsCoolingDownOver("coins"))
        << "the moment is kept in the settings store";
    WatchFreeViewSystemNew::Instance().RemoveTime("coins");
    // False here means that the key is gone, not that it is still cooling down; the answer is the
    // same for both, so a caller has to know that its key is registered.
    EXPECT_FALSE(WatchFreeViewSystemNew::Instance().IsCoolingDownOver("coins"));
}

// Each kind flies its own flight in frame time and calls back at the end; a kind without a
// flight calls back at once.
TEST_F(RewardNoticesTest, RewardFlightsCarryEachKindToItsTargetAndCallBack) {
    auto& effects = add<UIRewardFlyingEffectsNew>("Flights");
    // A second instance must not take over Instance(), or flights would be looked up on an object
    // that has none assigned.
    auto& second = add<UIRewardFlyingEffectsNew>("MoreFlights");
    EXPECT_EQ(UIRewardFlyingEffectsNew::Instance(), &effects) << "the first one created";
    (void)second;
    auto& coin = add<FlyEffectNew>("Coin", &effects.gameObject());
    auto& trail = engine.createObject("Trail", &coin.gameObject()).addComponent<engine::ParticleSystem>();
    trail.startLifetime = 0; // no gathering before it sets off
    coin.particleSystems = {engine::Ref<engine::ParticleSystem>(&trail)};
    effects.coin = &coin;

    int landed = 0;
    effects.CoinNew({0, 0}, {100, 200}, 1.0f, [&] { ++landed; });
    EXPECT_TRUE(trail.isPlaying());
    stepSeconds(0.5f);
    // Half of a one-second flight from (0, 0) to (100, 200) is about (50, 100). The height covers
    // twice the distance per frame, so it gets twice the tolerance.
    EXPECT_NEAR(coin.transform().localPosition().x, 50, 2);
    EXPECT_NEAR(coin.transform().localPosition().y, 100, 4);
    // Time scale 0 stops the flight where it is; the second stepped here would otherwise be more
    // than enough to land. The scale is global, so it has to go back to 1 before the rest of the
    // flight and for later tests.
    engine::Time::setTimeScale(0);
    stepSeconds(1);
    EXPECT_EQ(landed, 0) << "it stands while the game is paused";
    engine::Time::setTimeScale(1);
    // 0.5 seconds flown before the pause and 0.6 after it pass the full second. The landing sets
    // the target itself and not the last interpolated point, which is why the position can be
    // compared exactly.
    stepSeconds(0.6f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(coin.transform().localPosition(), glm::vec3(100, 200, 0));
    EXPECT_FALSE(trail.isPlaying());

    // Neither kind has a flight assigned, and no frame is stepped before the check. The key's
    // callback runs inside the call and raises the count from 1 to 2, while the empty callback
    // given to TwoPole has to be accepted without being called.
    effects.Key({0, 0}, {1, 1}, 1.0f, [&] { ++landed; });
    effects.TwoPole({0, 0}, {1, 1}, 1.0f, nullptr);
    EXPECT_EQ(landed, 2) << "no key flight in this scene: the reward is still counted";
}

TEST_F(RewardNoticesTest, ThePreBragPopupGoesOnToTheBragPopupOrJustCloses) {
    StubPopups stubs({UIPreBragPopupHelperNew::kBragPopup});
    auto* popup = push<UIPreBragPopupHelperNew>("PreBragPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->bragButton && popup->closeButton && popup->description);
    // The brag button is the popup's main button, so the controller's default action goes on to
    // the brag popup and does not close this one.
    EXPECT_EQ(popup->mainButton.get(), &popup->bragButton->gameObject());
    popup->bragButton->onClick();
    stepSeconds(0.5f);
    EXPECT_FALSE(open("PreBragPopup"));
    EXPECT_TRUE(open(UIPreBragPopupHelperNew::kBragPopup));
    // Empties the queue again, so that the second half can show that the close button leaves
    // nothing behind.
    controller->ClosePopup();
    stepSeconds(0.5f);

    popup = push<UIPreBragPopupHelperNew>("PreBragPopup");
    popup->closeButton->onClick();
    stepSeconds(0.5f);
    EXPECT_FALSE(open("PreBragPopup"));
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

// The button follows its own cool-down: open with collect and tap, counting with the time.
TEST_F(RewardNoticesTest, TheFreeVideoButtonFollowsItsCoolDown) {
    auto& o = engine.createObject("FreeVideo", root);
    // Inactive while it is put together: the labels, sprites, collider and reward amounts all have
    // to be in place when the component starts, since its texts are built from them.
    o.setActive(false);
    auto& button = o.addComponent<RestorePurchaseHelperNew>();
    auto label = [&](const char* name) {
        return engine::Ref<engine::UILabel>(&add<engine::UILabel>(name, &o));
    };
    button.titleLbl = label("Title");
    button.keyCountLbl = label("Keys");
    button.coinCountLbl = label("Coins");
    button.freeLbl = label("Free");
    button.timeLbl = label("Time");
    button.collectLbl = label("Collect");
    button.fillSpr = &add<engine::UISprite>("Fill", &o);
    button.videoSpr = &add<engine::UISprite>("Video", &o);
    button.buttonCollider = &o.addComponent<engine::UIHitRect>();
    FreeRewardManagerNew::Instance().freeViewCoinReward = 150;
    FreeRewardManagerNew::Instance().freeViewGemReward = 2;
    o.setActive(true);
    engine.step(kDt);

    EXPECT_EQ(button.titleLbl->text(), "Watch a video to get 150 coins or 2 gems!");
    EXPECT_EQ(button.keyCountLbl->text(), "X2");
    EXPECT_EQ(button.coinCountLbl->text(), "X150");
    EXPECT_EQ(button.freeLbl->text(), Strings::Get(LanguageKey::SHOP_BOX_LABEL_FERR));
    EXPECT_EQ(button.collectLbl->text(), Strings::Get(LanguageKey::UI_SCREEN_SHOP_FREE_GEMS_GET));
    EXPECT_EQ(button.timeLbl->text(), "");
    EXPECT_TRUE(button.buttonCollider->enabled());
    EXPECT_TRUE(button.videoSpr->gameObject().activeSelf());

    // Starts the button's own cool-down of ten seconds. The text may already read 00:09 if a
    // second ticks over before the step, so both are accepted.
    button.coolDown().SetCoolDownTime();
    engine.step(kDt);
    const std::string time = button.timeLbl->text();
    const std::string prefix = Strings::Get(LanguageKey::UI_SCREEN_SHOP_FREE_GEMS_CD);
    EXPECT_TRUE(time == prefix + "00:10" || time == prefix + "00:09") << time;
    EXPECT_FALSE(button.buttonCollider->enabled());
    EXPECT_FALSE(button.collectLbl->gameObject().activeSelf());
    // While it counts, the button takes no tap, hides the collect label and the video icon, and
    // turns its fill cyan.
    EXPECT_FALSE(button.videoSpr->gameObject().activeSelf());
    EXPECT_EQ(button.fillSpr->color(), engine::Color(0, 1, 1, 1));

    // Ends the cool-down without waiting ten seconds; the next step has to undo the changes above
    // by itself.
    button.coolDown().ForceCoolingDownOver();
    engine.step(kDt);
    EXPECT_TRUE(button.buttonCollider->enabled());
    EXPECT_EQ(button.fillSpr->color(), engine::Color(1, 1, 1, 1));
}

TEST_F(RewardNoticesTest, AnUpdateRewardCellShowsItsRewardInItsColourAndPaysIt) {
    auto& cell = add<UIRewardHelperNew>("Cell");
    cell.uiReward.icon = &add<engine::UISprite>("Icon", &cell.gameObject());
    cell.uiReward.number = &add<engine::UILabel>("Number", &cell.gameObject());
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    const int keys = profile.amountOfKeys();
    cell.GetReward(3);
    EXPECT_EQ(profile.amountOfKeys(), keys) << "nothing shown, nothing paid";

    const UpdateRewardNew gems{"#5fd4ff", UpdateRewardTypeNew::Keys, "diamond", "Gems", 4};
    cell.RefreshUI(&gems);
    // A null reward is ignored, so the cell goes on showing the gems and can still pay them.
    cell.RefreshUI(nullptr);
    EXPECT_EQ(cell.uiReward.number->text(), "X 4");
    EXPECT_EQ(cell.uiReward.number->color(), engine::Color::fromBytes(0x5f, 0xd4, 0xff));
    EXPECT_EQ(cell.uiReward.icon->spriteName(), "diamond");
    cell.GetReward(3);
    // The argument multiplies the reward shown: 3 times 4 keys makes 12.
    EXPECT_EQ(profile.amountOfKeys(), keys + 12);

    // This colour is not in the "#rrggbb" form, so it cannot be read and the number keeps the
    // colour of the gems shown before.
    const UpdateRewardNew typo{"blue", UpdateRewardTypeNew::Coins, "", "Coins", 7};
    cell.RefreshUI(&typo);
    EXPECT_EQ(cell.uiReward.number->color(), engine::Color::fromBytes(0x5f, 0xd4, 0xff))
        << "an unreadable colour keeps the label's";
    EXPECT_EQ(cell.uiReward.icon->spriteName(), "diamond");
}

// A long list is shown with a ring of three cells: scrolling a whole cell moves the top
// cell below the others with the next runner.
TEST_F(RewardNoticesTest, TheRankListRecyclesItsCellsAsItScrolls) {
    auto& o = engine.createObject("Ranks", root);
    // Inactive until the cells exist and the count and height are set, so the list starts with its
    // ring complete.
    o.setActive(false);
    std::vector<NotingRankCell*> cells;
    for (int k = 0; k < 3; ++k) {
        cells.push_back(&add<NotingRankCell>("Cell" + std::to_string(k), &o));
    }
    auto& list = o.addComponent<RankCellScrollViewNew>();
    list.maxCellCount = 3;
    list.cellHeight = 100;
    o.setActive(true);
    engine.step(kDt);
    std::vector<TopRunner> runners;
    for (int k = 0; k < 10; ++k) {
        // Runner k is named R and its index, so a cell's text tells directly which list index it
        // shows.
        runners.push_back({k + 1, 1000 - k, "R" + std::to_string(k)});
    }
    list.SetItems(runners);
    EXPECT_EQ(cells[0]->shown, "R0");
    EXPECT_EQ(cells[2]->shown, "R2");
    // 100 is exactly one cell height. The shown range goes from 0-2 to 1-3, so only the cell that
    // held index 0 moves: it gets R3 and the position of index 3, while the other two keep their
    // runners.
    list.MoveRelative({0, 100, 0}, false);
    EXPECT_EQ(cells[0]->shown, "R3") << "the top cell went below the last";
    EXPECT_EQ(cells[0]->transform().localPosition().y, list.positions()[3].y);
    // Index 7 has no cell at the moment and -1 is outside the list, so neither call may touch a
    // cell. Index 1 is still shown by the second cell, which changes to R9.
    list.RefreshUI(7, runners[0]);
    list.RefreshUI(-1, runners[0]);
    list.RefreshUI(1, runners[9]);
    EXPECT_EQ(cells[1]->shown, "R9");
}
