#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "game/core/DevicePerformanceEvaluator.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/fx/PickupParticlesNew.h"
#include "game/run/BossNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterModelSampleFactoryNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/DieNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/ReviveNew.h"
#include "game/run/RunBot.h"
#include "game/screens/PropTimeList.h"
#include "game/screens/SlideinPowerupButtonNew.h"
#include "game/screens/SlideinPowerupHelperNew.h"
#include "game/screens/UnlockNewScreenPopupNew.h"
#include "game/track/ChestPickupNew.h"
#include "game/track/CityNew.h"
#include "game/track/FlypackNew.h"
#include "game/track/GemPickupNew.h"
#include "game/track/SpawnUpgradeManagerNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/ShippedMenu.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The game as `runner` starts it: "LoadingScene" loads "Merge" and the cities, the intro
// pan plays and the main menu shows; nothing is set by hand.
class ShippedScenesTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    ShippedScenesTest() {
        engine::PersistentData::setPath(dir.path());
        reset();
        engine::Random::seed(7);
        test_support::useRoomyDevice();
        input = &engine.addSystem<engine::InputSystem>();
        engine.addSystem<engine::PhysicsSystem>();
    }
    ~ShippedScenesTest() override {
        engine.shutdown();
        reset();
        engine::PersistentData::resetPath();
    }
    static void reset() {
        LoadSceneNew::ResetStartUpState();
        GameNew::ResetRunState();
        SpawnUpgradeManagerNew::ResetInstance();
        CharacterModelSampleFactoryNew::ResetInstance();
    }

    void SetUp() override {
        ASSERT_TRUE(test_support::loadShippedScenes(engine, test_support::ShippedLoad::within(1200, kDt)));
        // Past the tutorial, so runs are laid in the cities with the guard behind.
        PlayerInfoNew::Instance().tutorialStep(1);
        game = GameNew::Instance();
        ASSERT_NE(game, nullptr);
        bool shown = false;
        const auto handle = game->OnMenuScreenShown.subscribe([&] { shown = true; });
        for (int i = 0; i < 600 && !shown; ++i) {
            engine.step(kDt);
        }
        game->OnMenuScreenShown.unsubscribe(handle);
        ASSERT_TRUE(shown) << "the intro pan ends in the main menu";
        runner = CharacterNew::Instance();
        rendering = CharacterRenderingNew::Instance();
        guard = BossNew::Instance();
        ASSERT_NE(runner, nullptr);
        ASSERT_NE(rendering, nullptr);
        ASSERT_NE(guard, nullptr);
    }

    void startRun() {
        game->StartGame();
        for (int i = 0; i < 600 && !(game->IsInRunningMode() && game->IsIntroEnd); ++i) {
            engine.step(kDt);
        }
        ASSERT_TRUE(game->IsInRunningMode());
        ASSERT_TRUE(game->IsIntroEnd);
    }

    bool playingAny(std::initializer_list<const char*> clips) const {
        engine::Animation* animation = rendering->characterAnimation.get();
        for (const char* clip : clips) {
            if (animation && animation->isPlaying(clip)) {
                return true;
            }
        }
        return false;
    }

    TempDir dir;
    engine::Engine engine;
    engine::InputSystem* input = nullptr;
    GameNew* game = nullptr;
    CharacterNew* runner = nullptr;
    CharacterRenderingNew* rendering = nullptr;
    BossNew* guard = nullptr;
};

TEST_F(ShippedScenesTest, TheRunnerHasItsModelAndTheFullGuardChasesIt) {
    ASSERT_NE(rendering->characterModel.get(), nullptr);
    EXPECT_EQ(runner->characterModel.get(), &rendering->characterModel->gameObject());
    ASSERT_NE(rendering->characterAnimation.get(), nullptr);
    EXPECT_NE(rendering->characterRenderingEffects.get(), nullptr);
    ASSERT_EQ(guard->enemies.size(), 2u) << "the guard and its dog";
    ASSERT_NE(guard->guardAnimation.get(), nullptr);
    EXPECT_FALSE(guard->caughtSets.empty());
    ASSERT_NE(CharacterModelSampleFactoryNew::Instance(), nullptr) << "the preview factory is in the scene";
    ASSERT_NE(rendering->defaultHelmetRendering.get(), nullptr)
        << "the first board on sale has its ride clips";
    EXPECT_FALSE(rendering->defaultHelmetRendering->runAnimations.empty());

    startRun();
    EXPECT_TRUE(guard->isShowing);
    int drawn = 0;
    for (auto& enemy : guard->enemies) {
        ASSERT_TRUE(enemy);
        for (auto* r : enemy->getComponentsInChildren<engine::Renderer>()) {
            drawn += r->enabled() && r->gameObject().activeInHierarchy();
        }
    }
    EXPECT_GT(drawn, 0) << "the guard's figures are drawn";
    engine.stepFrames(30, kDt);
    const float gap = runner->transform().position().z - guard->transform().position().z;
    EXPECT_GT(gap, 0.0f);
    EXPECT_LE(gap, guard->distanceToCharacterMax + 1);
    EXPECT_TRUE(playingAny({"run"}));
}

TEST_F(ShippedScenesTest, ASwipeUpPlaysAJumpClipAndARollTucksWithoutSinking) {
    // Both at the start of the run, where the first piece is clear: later on the laid
    // content may put an obstacle in the lane.
    startRun();
    input->synthetic().swipe(engine::SwipeDirection::Down);
    bool rolled = false;
    float lowestPelvis = 1e9f;
    engine::GameObject* pelvis = rendering->characterModel->gameObject().findPath("root/pelvis");
    ASSERT_NE(pelvis, nullptr);
    for (int i = 0; i < 40; ++i) {
        engine.step(kDt);
        rolled = rolled || playingAny({"roll"});
        lowestPelvis = std::min(lowestPelvis, pelvis->transform().localPosition().y);
    }
    EXPECT_TRUE(rolled);
    EXPECT_GT(lowestPelvis, 1.5f) << "the tuck stays above the ground";
    input->synthetic().swipe(engine::SwipeDirection::Up);
    bool jumped = false;
    for (int i = 0; i < 20 && !jumped; ++i) {
        engine.step(kDt);
        jumped = playingAny({"jump", "jump2", "jump_salto"});
    }
    EXPECT_TRUE(jumped);
}

TEST_F(ShippedScenesTest, TheGuardCatchesACrashedRunnerOrFallsIntoTheWaterAfterIt) {
    startRun();
    ASSERT_TRUE(guard->isShowing);
    std::string caughtClip;
    const auto handle =
        guard->OnCatchPlayer.subscribe([&](std::string clip, float, float) { caughtClip = clip; });
    rendering->characterAnimation->play("death_bounce");
    game->WillDie();
    guard->OnCatchPlayer.unsubscribe(handle);
    EXPECT_EQ(caughtClip, "caught") << "the guard's catch set for the crash";
    // The run went back to the menu while the guard still closed in.
    engine.stepFrames(10, kDt);

    startRun();
    rendering->characterAnimation->play("intoWater");
    game->WillDie();
    engine.stepFrames(40, kDt);
    EXPECT_EQ(GameStatsNew::Instance().guardFallWater, 1);
}

// The guard catches a runner that crashed on the ground: the death state waits for the
// catch to play before it offers the revive.
TEST_F(ShippedScenesTest, TheGuardsCatchHoldsTheReviveOfferBackUntilItHasPlayed) {
    startRun();
    ASSERT_TRUE(guard->isShowing);
    ASSERT_TRUE(runner->ControllerGrounded()) << "no fall before the settle";
    rendering->characterAnimation->play("death_bounce");
    game->WillDie();
    EXPECT_TRUE(DieNew::IsCatchByBoss);
    DieNew* die = DieNew::Instance();
    ASSERT_NE(die, nullptr);
    float waited = 0;
    for (int i = 0; i < 300 && !die->OfferOpened(); ++i) {
        engine.step(kDt);
        waited += kDt;
    }
    ASSERT_TRUE(die->OfferOpened());
    // The settle's half second, then the catch's 1.8 s.
    EXPECT_GT(waited, 2.3f - 2 * kDt);
    EXPECT_LT(waited, 2.3f + 2 * kDt);
}

// A revive after a catch hops the runner out of its death clip and gives it back its
// running lists, whatever a ride had left in them.
TEST_F(ShippedScenesTest, AReviveAfterACatchHopsTheRunnerBackToItsRunningClips) {
    startRun();
    rendering->characterAnimation->play("death_bounce");
    game->WillDie();
    DieNew* die = DieNew::Instance();
    ASSERT_NE(die, nullptr);
    for (int i = 0; i < 300 && !die->OfferOpened(); ++i) {
        engine.step(kDt);
    }
    ASSERT_TRUE(die->OfferOpened());
    const std::initializer_list<const char*> jumps = {"jump", "jump2", "jump_salto"};
    ASSERT_FALSE(playingAny(jumps));
    rendering->animations.RUN = {"hover_run"};
    ReviveNew::SendRevive();
    bool jumped = false;
    for (int i = 0; i < 60 && !(game->IsInRunningMode() && jumped); ++i) {
        engine.step(kDt);
        jumped = jumped || playingAny(jumps);
    }
    ASSERT_TRUE(game->IsInRunningMode());
    // The controller's hop raises no jump of its own: the clip is the revive's.
    EXPECT_TRUE(jumped);
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"run"}));
}

TEST_F(ShippedScenesTest, AGemIsAKeyAndAChestSetsItsBit) {
    startRun();
    auto* gem = engine.findObjectOfType<GemPickupNew>(true);
    auto* chest = engine.findObjectOfType<ChestPickupNew>(true);
    ASSERT_NE(gem, nullptr);
    ASSERT_NE(chest, nullptr);
    auto& stats = GameStatsNew::Instance();
    const int keys = PlayerInfoNew::Instance().amountOfKeys();
    gem->Activate();
    runner->NotifyPickup(gem);
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfKeys(), keys + 1);
    EXPECT_EQ(stats.saveMeSymbolPickup(), 1);

    int chestEvents = 0;
    const auto handle = stats.OnChestsChanged.subscribe([&] { ++chestEvents; });
    // As if the second forced chest were the one laid last.
    TrackControllerNew::Instance().nextChestIndex = 2;
    chest->OnActivate();
    runner->NotifyPickupCheck(chest);
    stats.OnChestsChanged.unsubscribe(handle);
    EXPECT_EQ(stats.chestPickups(), 2);
    EXPECT_EQ(chestEvents, 1);
}

TEST_F(ShippedScenesTest, APlayersRunScoresAndEveryRunSpawnsItsFirstPickupAfter250Metres) {
    const float firstSpawn = 250 * game->distancePerMeter;
    for (int run = 0; run < 2; ++run) {
        startRun();
        EXPECT_FLOAT_EQ(SpawnUpgradeManagerNew::Instance().spawnZ, firstSpawn) << run;
        EXPECT_FALSE(SpawnUpgradeManagerNew::Instance().CanSpawnPickup(firstSpawn - 1)) << run;
        // The runner rolls along the middle lane; the score counts while it runs.
        for (int i = 0; i < 60 * 10 && game->IsInRunningMode(); ++i) {
            engine.step(kDt);
        }
        EXPECT_GT(GameStatsNew::Instance().score(), 0) << run;
        game->StartTopMenu();
        engine.stepFrames(5, kDt);
    }
}

// The intro pan ends on "FrontUI", whose play button (Return presses it) starts runs whose
// end comes back to it.
TEST_F(ShippedScenesTest, TheMenuIsShownAtTheStartAndAfterEveryRunAndItsPlayButtonStartsRuns) {
    engine::LogCapture log;
    UIScreenControllerNew* ui = UIScreenControllerNew::Instance();
    ASSERT_NE(ui, nullptr);
    auto stepUntil = [&](auto done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) {
            engine.step(kDt);
        }
        return done();
    };
    // A popup's queue empties as it starts to close; the menu has its focus, and its
    // buttons answer touches and keys again, only once the popup's exit has played.
    auto menuTakesReturn = [&] {
        const UIBaseScreenNew* menu = ui->GetScreenFromCache("FrontUI");
        const engine::GameObject* play = menu ? menu->mainButton.get() : nullptr;
        const auto* hit = play ? play->getComponent<engine::UIHitRect>() : nullptr;
        return ui->GetTopScreenName() == "FrontUI" && !ui->isShowingPopup() && hit && hit->enabled();
    };
    ASSERT_TRUE(stepUntil([&] { return ui->GetTopScreenName() == "FrontUI"; }, 2));
    const int runs = PlayerInfoNew::Instance().numberOfRuns();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(stepUntil(menuTakesReturn, 1)) << "the menu has its focus back";
        input->synthetic().key(engine::KeyCode::Return);
        ASSERT_TRUE(stepUntil([&] { return game->IsInGame.Value(); }, 1));
        ASSERT_TRUE(stepUntil([&] { return ui->GetTopScreenName() == "IngameUI"; }, 2));
        ASSERT_TRUE(stepUntil([&] { return game->IsInRunningMode() && game->IsIntroEnd; }, 10));
        game->WillDie();
        ASSERT_TRUE(stepUntil([&] { return ui->GetTopScreenName() == "GameoverUI"; }, 10))
            << "an unanswered revive offer ends in the game over";
        // Return closes the high score, skips the count and collects, back to the menu.
        auto inMenu = [&] { return ui->GetTopScreenName() == "FrontUI" && game->IsInTopMenu.Value(); };
        for (int press = 0; press < 30 && !inMenu(); ++press) {
            input->synthetic().key(engine::KeyCode::Return);
            stepUntil(inMenu, 0.5f);
        }
        ASSERT_TRUE(stepUntil(inMenu, 5)) << "the run's end comes back to the menu";
        // A due popup comes a moment after the menu.
        stepUntil([] { return false; }, 2.5f);
        // Once the tutorial is behind, the menu may open the sign-in: Return collects it.
        if (ui->isShowingPopup()) {
            input->synthetic().key(engine::KeyCode::Return);
            stepUntil([&] { return ui->IsPopupQueueEmpty(); }, 3);
        }
    }
    EXPECT_EQ(PlayerInfoNew::Instance().numberOfRuns(), runs + 2);
    EXPECT_FALSE(log.contains("Screen prefab not found: FrontUI"));
}

} // namespace

// The in-run display of the shipped scenes: a power-up gets its timer row, and the boost
// panel offers a held score booster as the run starts; a tap while paused uses nothing.
TEST_F(ShippedScenesTest, ARunShowsPowerupRowsAndOffersHeldBoosts) {
    PlayerInfoNew::Instance().SetUpgradeAmount(PropTypeNew::scorebooster, 1);
    PlayerInfoNew::Instance().SetUpgradeAmount(PropTypeNew::headstart2000, 1);
    startRun();
    auto* list = engine.findObjectOfType<PropTimeList>();
    auto* panel = engine.findObjectOfType<SlideinPowerupHelperNew>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(panel, nullptr);
    GameStatsNew::Instance().RegisterPowerup(PropTypeNew::coinmagnet);
    EXPECT_EQ(list->lstPropTimeItem.size(), 1u);
    ASSERT_FALSE(panel->powerupButtons.empty());
    SlideinPowerupButtonNew& booster = *panel->powerupButtons[0];
    ASSERT_EQ(booster.propType, PropTypeNew::scorebooster);
    EXPECT_TRUE(booster.ColliderEnabled());
    game->TriggerPause(true);
    booster.Send();
    EXPECT_EQ(PlayerInfoNew::Instance().GetUpgradeAmount(PropTypeNew::scorebooster), 1);
    game->TriggerPause(false);
    booster.Send();
    EXPECT_EQ(PlayerInfoNew::Instance().GetUpgradeAmount(PropTypeNew::scorebooster), 0);
    EXPECT_TRUE(GameStatsNew::Instance().scoreBooster5Activated());

    // The long head start lifts the runner off; it has no timer row.
    SlideinPowerupButtonNew& headstart = *panel->powerupButtons[1];
    ASSERT_EQ(headstart.propType, PropTypeNew::headstart2000);
    headstart.Send();
    EXPECT_EQ(PlayerInfoNew::Instance().GetUpgradeAmount(PropTypeNew::headstart2000), 0);
    for (int i = 0; i < 30; ++i) {
        engine.step(kDt);
    }
    EXPECT_TRUE(game->IsInFlypackMode());
    EXPECT_EQ(list->lstPropTimeItem.size(), 1u);
}

// The new-city notice names a city of the loaded track once, then marks it announced.
TEST_F(ShippedScenesTest, TheNewCityNoticeNamesTheCityOnce) {
    const CityNew* city = TrackControllerNew::Instance().GetCity(2);
    ASSERT_NE(city, nullptr);
    auto& profile = PlayerInfoNew::Instance();
    profile.forceNextCityOrder(2);
    auto* ui = UIScreenControllerNew::Instance();
    ASSERT_NE(ui, nullptr);
    ui->PushPopup(UnlockNewScreenPopupNew::kName);
    engine.stepFrames(10, kDt);
    auto* popup =
        dynamic_cast<UnlockNewScreenPopupNew*>(ui->GetScreenFromCache(UnlockNewScreenPopupNew::kName));
    ASSERT_NE(popup, nullptr);
    const std::string name = Strings::Get(city->cityName);
    EXPECT_NE(popup->tipLbl->text().find(name), std::string::npos) << popup->tipLbl->text();
    EXPECT_NE(popup->contentLbl->text().find(name), std::string::npos);
    EXPECT_EQ(profile.forceNextCityOrder(), -2);
    EXPECT_TRUE(popup->OnMainKey()) << "OK closes it";
}

// A run starts from a clean slate: the camera rig's start pan plays, the coin effect the
// magnet held is back at its rest place and a head start left from the last run is gone.
TEST_F(ShippedScenesTest, ARunStartsWithTheStartPanTheCoinEffectAtRestAndNoHeadStart) {
    PickupParticlesNew* pickups = PickupParticlesNew::Instance();
    FlypackNew* flypack = FlypackNew::Instance();
    CharacterCameraNew* camera = CharacterCameraNew::Instance();
    ASSERT_NE(pickups, nullptr);
    ASSERT_NE(pickups->CoinEFX.get(), nullptr);
    ASSERT_NE(flypack, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->Animation(), nullptr);
    pickups->CoinEFX->transform().setLocalPosition({3, 4, 5});
    flypack->activateHeadstart = true;
    game->StartTopMenu();
    engine.step(kDt);
    EXPECT_FALSE(flypack->ActivateTurboHeadstart()) << "the menu stage clears a head start";

    game->StartGame();
    engine.step(kDt);
    EXPECT_TRUE(camera->Animation()->isPlaying("startPan"));
    EXPECT_EQ(pickups->CoinEFX->transform().localPosition(), PickupParticlesNew::coinEfxOffset);
    startRun();
    EXPECT_NEAR(camera->fieldOfView,
                camera->currentCameraFollowPlayerConfig.NormalConfig.cameraFOV / camera->Aspect(), 1e-3f);
}
