// A run of the shipped scenes ending: the game-over screen, collect, the profile's file;
// and the runner's movement sounds on the shipped sound player.
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/CharacterAudioNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunningNew.h"
#include "game/screens/GameOverScreenNew.h"
#include "game/screens/SlideinPowerupHelperNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/SuperShoesNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "run/ShippedRunFixture.h"

namespace {

// Each test ends a run or raises a runner event by hand, then reads the outcome from process-wide
// objects: the profile, the game-over counts and the sound player. Those outlive a single test, so
// this fixture clears the first two around the base fixture's own work.
class GameOverLoopTest : public ShippedRunFixture {
protected:
    // A destructor and not TearDown, because gtest destroys the fixture after TearDown has
    // returned. The profile is therefore dropped last, while the base fixture's members still
    // exist.
    ~GameOverLoopTest() override { PlayerInfoNew::ResetInstance(); }
    void SetUp() override {
        // The counts are static and the tests expect exact values such as 1 game over or 7 coins,
        // so a total left by an earlier test in the same process would fail them.
        GameOverScreenNew::ResetCounts();
        ShippedRunFixture::SetUp();
    }

    // Answers false when there is no player, so a check for silence means something only once the
    // player is known to exist; the sound test asserts that first.
    bool playing(const std::string& clip) const {
        AudioPlayerNew* player = AudioPlayerNew::Instance();
        return player && player->IsPlaying(clip);
    }
    // Gives the next check a silent start, so a clip found playing was started by the event raised
    // since. It dereferences the player unchecked: call it only where one exists.
    void stopAllSounds() {
        for (const auto& source : AudioPlayerNew::Instance()->soundSrcs) {
            source->stop();
        }
    }
};

TEST_F(GameOverLoopTest, ARunEndsInGameOverAndCollectBanksTheRunInTheProfileFileOnce) {
    engine::LogCapture quiet; // the revive offer and the main menu are not in this tree
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    profile.amountOfCoins(40);
    engine.stepFrames(60, kDt);
    // With the 40 coins already in the profile, collecting must bring the balance to 40 + 120 =
    // 160.
    GameStatsNew::Instance().coins(120);
    game->running->HandleCriticalHit(true);
    ASSERT_TRUE(game->isDead);
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    ASSERT_NE(controller, nullptr);
    // The frame limit turns a screen that never opens into a failed assertion below instead of an
    // endless loop.
    for (int f = 0; f < 600 && controller->GetTopScreenName() != "GameoverUI"; ++f) {
        engine.step(kDt);
    }
    ASSERT_EQ(controller->GetTopScreenName(), "GameoverUI");
    auto* screen = dynamic_cast<GameOverScreenNew*>(controller->GetScreenFromCache("GameoverUI"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GameOverScreenNew::GameOvers(), 1);
    // The collect button has not been pressed yet, but the profile must already hold this total as
    // its best score: the record does not wait for the coins.
    const int total = screen->scoreTo;
    EXPECT_GT(total, 0);
    EXPECT_EQ(profile.highestScore(), total);
    // The new best comes first; the count follows once it is closed.
    if (!controller->IsPopupQueueEmpty()) {
        engine.stepFrames(200, kDt);
        controller->ClosePopup();
    }
    // The null test comes first, since the collect object may not be set while the screen is still
    // counting.
    for (int f = 0; f < 600 && !(screen->receiveObj && screen->receiveObj->activeInHierarchy()); ++f) {
        engine.step(kDt);
    }
    ASSERT_TRUE(screen->receiveObj->activeInHierarchy());
    EXPECT_TRUE(game->IsInTopMenu.Value()) << "the run controller waits in its menu";
    // The button is found by its position among the children, so reordering them in the scene
    // breaks this lookup.
    auto* collect = screen->receiveObj->child(1)->getComponent<engine::UIButton>();
    collect->onClick();
    // The second click must pay nothing: the balance stays at 160, where a double payment would
    // give 280.
    collect->onClick();
    engine.stepFrames(5, kDt);
    EXPECT_EQ(profile.amountOfCoins(), 160);
    EXPECT_EQ(GameOverScreenNew::CoinsBanked(), 120);

    // Dropping the instance makes the next Instance() call read the saved file, so the values
    // below prove what was written and not what was in memory. The earlier reference is not used
    // past this point.
    PlayerInfoNew::ResetInstance();
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), 160);
    EXPECT_EQ(PlayerInfoNew::Instance().highestScore(), total);
    EXPECT_GE(PlayerInfoNew::Instance().numberOfRuns(), 1);
}

TEST_F(GameOverLoopTest, PlayAgainStartsTheNextRunAndStillPaysTheLastOnce) {
    engine::LogCapture quiet;
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    const int coins = profile.amountOfCoins();
    profile.highestScore(1'000'000'000); // no new best: nothing covers the screen
    GameStatsNew::Instance().coins(7);
    game->running->HandleCriticalHit(true);
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    for (int f = 0; f < 600 && controller->GetTopScreenName() != "GameoverUI"; ++f) {
        engine.step(kDt);
    }
    auto* screen = dynamic_cast<GameOverScreenNew*>(controller->GetScreenFromCache("GameoverUI"));
    ASSERT_NE(screen, nullptr);
    engine::GameObject* again = screen->gameObject().findChild("PlayAgain");
    ASSERT_NE(again, nullptr);
    again->getComponent<engine::UIButton>()->onClick();
    // No frame is stepped after the click, so the 7 coins must be paid inside the button's
    // handler, before the next run begins.
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), coins + 7);
    for (int f = 0; f < 600 && !game->IsInRunningMode(); ++f) {
        engine.step(kDt);
    }
    EXPECT_TRUE(game->IsInRunningMode());
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
    // Read again once the new run is going: still 7, so starting it did not pay a second time.
    EXPECT_EQ(GameOverScreenNew::CoinsBanked(), 7);
}

TEST_F(GameOverLoopTest, TheRunnersMovesSoundWithTheCharactersVoice) {
    ASSERT_NE(AudioPlayerNew::Instance(), nullptr);
    ASSERT_NE(runner->gameObject().getComponent<CharacterAudioNew>(), nullptr) << "on the shipped runner";
    // The character's name takes the place of {0} in the clip pattern.
    const std::string voice = CharacterAudioNew::VoiceOf("jumpsh_{0}");
    EXPECT_EQ(voice, "jumpsh_WoodMan");

    stopAllSounds();
    // Events are raised directly and no frame is stepped, so the clips must start within the raise
    // itself.
    runner->OnJump.raise();
    EXPECT_TRUE(playing(voice));
    EXPECT_TRUE(playing("mirva_Qx_run_jump"));
    EXPECT_FALSE(playing("mirva_Qx_superSneakers_jump"));

    stopAllSounds();
    // The shoes replace the jump's movement clip but leave the voice as it was. They are still
    // attached for the roll below.
    game->Attachment().Add(SuperShoesNew::Instance());
    ASSERT_TRUE(game->HasSuperShoes());
    runner->OnJump.raise();
    EXPECT_TRUE(playing(voice));
    EXPECT_TRUE(playing("mirva_Qx_superSneakers_jump"));
    EXPECT_FALSE(playing("mirva_Qx_run_jump"));

    stopAllSounds();
    runner->OnRoll.raise();
    EXPECT_TRUE(playing("rollsh_WoodMan"));
    EXPECT_TRUE(playing("mirva_Qx_run_roll"));

    // Landings: nothing while rolling; on a board, the board's thud only above 20 units.
    struct Landing {
        bool rolling, board;
        float height;
        const char* clip;
    };
    // The board cases at 20 and 25 sit on either side of the limit and show that 20 itself still
    // gives the ordinary landing. The last case has the same height without a board, so height
    // alone does not choose the thud.
    for (const Landing& l :
         {Landing{true, false, 0, nullptr}, Landing{false, true, 20, "mirva_Qx_landing"},
          Landing{false, true, 25, "mirva_Qx_H_land"}, Landing{false, false, 25, "mirva_Qx_landing"}}) {
        stopAllSounds();
        runner->isRolling = l.rolling;
        HelmetNew::Instance().IsActive = l.board;
        glm::vec3 at = runner->transform().position();
        runner->transform().setPosition({at.x, l.height, at.z});
        runner->OnLanding.raise(runner->transform());
        for (const char* clip : {"mirva_Qx_landing", "mirva_Qx_H_land"}) {
            // Both clips are checked each time. At 25 on a board only the thud may play; while
            // rolling the expected clip is null, which makes the right side false for both.
            EXPECT_EQ(playing(clip), l.clip && std::string(l.clip) == clip) << clip << " at " << l.height;
        }
    }
    runner->isRolling = false;
    HelmetNew::Instance().IsActive = false;

    stopAllSounds();
    runner->OnStumble.raise(CharacterBase::StumbleType::Bush, CharacterBase::StumbleHorizontalHit::Center,
                            CharacterBase::StumbleVerticalHit::Middle, "bush");
    EXPECT_TRUE(playing("mirva_Qx_stumble_bush"));

    stopAllSounds();
    SlideinPowerupHelperNew::OnScoreBoostActivated().raise();
    EXPECT_TRUE(playing("mirva_Qx_powerUp")) << "the score booster of the in-run panel";

    // Two quick lane changes overlap on two pooled copies.
    AudioSoundRecycleNew* dodges =
        AudioPlayerNew::Instance()->GetAudioSourceRecycle(AudioPlayerNew::kDodgeSound);
    ASSERT_NE(dodges, nullptr);
    auto busy = [&] {
        return std::count_if(dodges->recycleItems.begin(), dodges->recycleItems.end(),
                             [](const auto& item) { return item->IsUsing(); });
    };
    // Copies may already be in use, so only the increase counts. Both changes come in the same
    // frame: a rise of 1 would mean the second had reused the first one's copy.
    const auto before = busy();
    runner->OnChangeTrack.raise(CharacterBase::OnChangeTrackDirection::Left);
    runner->OnChangeTrack.raise(CharacterBase::OnChangeTrackDirection::Right);
    EXPECT_EQ(busy() - before, 2);
}

} // namespace
