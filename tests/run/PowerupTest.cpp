/*
 * Runs the power-ups and track features of the shipped cities and checks what they do to the
 * runner, the game state and the profile. Many tests follow one pattern: lay a piece that holds
 * the object, put the runner in place, hand it a contact or a swipe, step the engine and read the
 * result. Contacts are often passed straight to the runner, which spares steering into them. Where
 * only time should pass, the running state is paused, which keeps the track from ending the run.
 * The profile is one shared instance, reset around each test of the fixture.
 */
#include "ShippedRunFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "game/core/CharactersNew.h"
#include "game/core/LayersNew.h"
#include "game/core/OnTriggerObjectNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/fx/ShadersNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/run/CameraFollowModeNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunningNew.h"
#include "game/track/CoinJumpCurveNew.h"
#include "game/track/CoinMagnetNew.h"
#include "game/track/CoinMagnetPickupNew.h"
#include "game/track/DoubleScoreMultiplierNew.h"
#include "game/track/DoubleScoreMultiplierPickupNew.h"
#include "game/track/FlypackNew.h"
#include "game/track/FlypackPickupNew.h"
#include "game/track/HelmetButtonHelpNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/KickedInFlyNew.h"
#include "game/track/MirrorNew.h"
#include "game/track/MovingAnimalNew.h"
#include "game/track/MovingOCrocodileNew.h"
#include "game/track/ObliqueMotionNew.h"
#include "game/track/PowerupTallyNew.h"
#include "game/track/SpawnUpgradeNew.h"
#include "game/track/SpeedStripesNew.h"
#include "game/track/SuperShoesNew.h"
#include "game/track/SuperShoesPickupNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackObjectNew.h"
#include "game/track/TrackPieceNew.h"
#include "game/track/TriggerOAnimationNew.h"
#include "game/track/TunnelNew.h"
#include "game/track/WallNew.h"
#include "game/track/WallWalkingNew.h"
#include "game/track/WaterBoardNew.h"
#include "game/ui_framework/UISliderInControllerNew.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// The piece's plain water beside its water board, which drowns a runner who meets it.
engine::Collider* plainWaterBeside(const WaterBoardNew& board) {
    engine::Collider* plain = nullptr;
    // Searches the whole piece the board belongs to. A collider counts as plain when its object is
    // named water and carries no WaterBoardNew; of several the last is returned, and null when
    // there is none.
    for (auto* c : board.getComponentInParent<TrackPieceNew>()
                       ->gameObject()
                       .getComponentsInChildren<engine::Collider>()) {
        if (c->gameObject().name() == "water" && !c->getComponent<WaterBoardNew>()) {
            plain = c;
        }
    }
    return plain;
}

// With a published profile, so power-ups take their durations from its upgrade tiers.
class PowerupTest : public ShippedRunFixture {
protected:
    ~PowerupTest() override { PlayerInfoNew::ResetInstance(); }

    void SetUp() override {
        PlayerInfoNew::ResetInstance();
        ASSERT_TRUE(UpgradesNew::LoadFile());
        // Taken after the reset, so the pointer refers to the instance that the run is about to
        // use.
        profile = &PlayerInfoNew::Instance();
        ShippedRunFixture::SetUp();
    }

public:
    // A pickup of the kind on a spawn point of the city being run, laid and touchable.
    template <class Pickup> Pickup* layPickup() {
        // Goes through the spawn points until one of them offers the pickup and shows it once its
        // piece is laid, and returns null when none does.
        for (auto* spawn :
             track->CurrentTrack()->gameObject().getComponentsInChildren<SpawnUpgradeNew>(true)) {
            auto* pickup = spawn->gameObject().getComponentInChildren<Pickup>(true);
            TrackPieceNew* piece = nullptr;
            // Climbs from the spawn point through its parents to the first TrackPieceNew; at the
            // root the loop ends with null and the spawn point is passed over.
            for (engine::GameObject* o = &spawn->gameObject(); o && !piece; o = o->parent()) {
                piece = o->getComponent<TrackPieceNew>();
            }
            if (!pickup || !piece) {
                continue;
            }
            layPiece(*piece);
            if (!spawn->gameObject().activeInHierarchy()) {
                continue; // on a variant the piece did not choose
            }
            pickup->Activate();
            return pickup;
        }
        return nullptr;
    }

protected:
    // The runner runs into a pickup: the contact goes the way a physics contact goes.
    void touch(IPickupNew& pickup) {
        // The cast gives null for an unset collider as well as for one of another type, and the
        // assertion catches both.
        auto* collider = dynamic_cast<engine::Collider*>(pickup.pickupCollider.get());
        ASSERT_NE(collider, nullptr);
        runner->OnCharacterColliderEnter(*collider);
    }

    std::shared_ptr<ActivePropNew> record(PropTypeNew kind) const {
        // The list holds a record for each power-up that is running, so null here is how the tests
        // read that one is over.
        for (auto& r : GameStatsNew::Instance().listOfActivePowerups) {
            if (r->PropType == kind) {
                return r;
            }
        }
        return nullptr;
    }

    PlayerInfoNew* profile = nullptr;
};

// The attachments picked up on the track: on, with the profile's duration, then off.
TEST_F(PowerupTest, AttachmentPickupsRunForTheirUpgradedTimeWithoutAStumble) {
    struct Case {
        const char* name;
        PropTypeNew kind;
        std::function<IPickupNew*(PowerupTest&)> lay;
        std::function<bool()> active;
    };
    // The test's class derives from PowerupTest, and through a plain PowerupTest reference it may
    // call only public members, so layPickup has to be public for these lambdas.
    const Case cases[] = {
        {"coinmagnet", PropTypeNew::coinmagnet,
         [](PowerupTest& t) { return t.layPickup<CoinMagnetPickupNew>(); },
         [] { return CoinMagnetNew::Instance().IsActive; }},
        {"supershoes", PropTypeNew::supershoes,
         [](PowerupTest& t) { return t.layPickup<SuperShoesPickupNew>(); },
         [] { return SuperShoesNew::Instance().IsActive && CharacterNew::Instance()->isJumpingHigher; }},
        {"doubleMultiplier", PropTypeNew::doubleMultiplier,
         [](PowerupTest& t) { return t.layPickup<DoubleScoreMultiplierPickupNew>(); },
         [] { return PlayerInfoNew::Instance().doubleScore(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IPickupNew* pickup = c.lay(*this);
        ASSERT_NE(pickup, nullptr) << "the cities' spawn points carry the pickup";
        // Read anew for each case, because the three follow one another in the same run and the
        // count goes on rising.
        const int picked = GameStatsNew::Instance().pickedUpPowerups();
        // The run begins with the guard's stumble; a pickup must not start another.
        runner->StopStumble();
        touch(*pickup);
        EXPECT_FALSE(runner->IsStumbling()) << "a pickup is no obstacle";
        EXPECT_FALSE(pickup->canPickup);
        engine.step(kDt);
        const float duration = profile->GetPowerupDuration(c.kind);
        ASSERT_GT(duration, 0.0f);
        auto r = record(c.kind);
        ASSERT_NE(r, nullptr) << "the timer is registered";
        EXPECT_FLOAT_EQ(r->Duration, duration);
        EXPECT_TRUE(c.active());
        EXPECT_EQ(GameStatsNew::Instance().pickedUpPowerups(), picked + 1);
        // The runner stands still meanwhile, so nothing on the track ends the run.
        game->running->Pause(true);
        engine.stepFrames(static_cast<int>(duration / kDt) + 10, kDt);
        game->running->Pause(false);
        EXPECT_FALSE(c.active()) << "over after its time";
        EXPECT_EQ(record(c.kind), nullptr);
        // A name that was never counted makes at throw, which fails the test too; exactly 1 shows
        // that one pickup is not counted twice.
        EXPECT_EQ(PowerupTallyNew::Counts().at(c.name), 1);
    }
    EXPECT_TRUE(game->IsInRunningMode());
}

TEST_F(PowerupTest, AFlypackLiftsOffCollectsItsTrailAndLandsOnTheLandingPiece) {
    FlypackPickupNew* pickup = layPickup<FlypackPickupNew>();
    ASSERT_NE(pickup, nullptr);
    FlypackNew* flight = FlypackNew::Instance();
    ASSERT_NE(flight, nullptr);
    EXPECT_FLOAT_EQ(flight->characterChangeTrackLength, 26.0f) << "the remote lane factor 18 + 8";
    runner->StopStumble();
    touch(*pickup);
    EXPECT_FALSE(runner->IsStumbling());
    EXPECT_EQ(game->CurrentState(), flight);
    const int coinsBefore = GameStatsNew::Instance().coinsWithFlypack();
    float highest = 0;
    int frames = 0;
    for (; frames < 60 * 40 && !game->IsInRunningMode(); ++frames) {
        engine.step(kDt);
        highest = std::max(highest, runner->transform().position().y);
        // By the third step the flight has to be under way, with its timer listed and collisions
        // off, so the controller meets no obstacle on the way up.
        if (frames == 2) {
            ASSERT_NE(record(PropTypeNew::flypack), nullptr);
            EXPECT_FALSE(runner->characterController->detectCollisions);
        }
    }
    ASSERT_TRUE(game->IsInRunningMode()) << "the flight lands";
    EXPECT_NEAR(highest, flight->flyHeight, 1.0f);
    EXPECT_GT(GameStatsNew::Instance().coinsWithFlypack(), coinsBefore) << "the trail is collected";
    EXPECT_TRUE(runner->characterController->detectCollisions);
    EXPECT_FALSE(flight->isActive);
    bool overLanding = false;
    for (auto& piece : track->LstActivePiece) {
        if (piece->trackPieceType == TrackPieceTypeNew::Jetpacklanding) {
            // A landing counts from 200 before the piece to its end: with a piece from 1000 to
            // 1500, z 850 is accepted and 750 is not. Any landing piece among the active ones will
            // do.
            overLanding = overLanding || (runner->z >= piece->Z() - 200 && runner->z <= piece->EndZ());
        }
    }
    EXPECT_TRUE(overLanding) << "lands at the corridor's landing piece, z " << runner->z;
    EXPECT_EQ(PowerupTallyNew::Counts().at("flypack"), 1);
}

TEST_F(PowerupTest, AFatalHitOnAHoverboardEndsTheBoardNotTheRun) {
    const int boards = profile->GetUpgradeAmount(PropTypeNew::helmet);
    ASSERT_GT(boards, 0);
    profile->tutorialStep(1); // boards start by double tap once the tutorial is done
    game->running->HandleDoubleTap();
    engine.step(kDt);
    HelmetNew& helmet = HelmetNew::Instance();
    ASSERT_TRUE(helmet.IsActive);
    // The board is paid for when the ride starts, not when it breaks.
    EXPECT_EQ(profile->GetUpgradeAmount(PropTypeNew::helmet), boards - 1);
    ASSERT_NE(record(PropTypeNew::helmet), nullptr);
    // The same call ends the run at the close of this test, when no board is active to take the
    // hit.
    game->running->HandleCriticalHit(true);
    engine.stepFrames(5, kDt);
    EXPECT_FALSE(game->isDead) << "the board absorbs the hit";
    EXPECT_FALSE(helmet.IsActive);
    EXPECT_TRUE(helmet.isInCooldown);
    // The crash sequence keeps the board until the cleared stretch has been run.
    game->running->Pause(true);
    engine.stepFrames(120, kDt);
    game->running->Pause(false);
    // The attachment is gone by now while the cool-down still runs, as the refused double tap
    // below shows.
    EXPECT_FALSE(game->Attachment().IsActive(&helmet));
    game->running->HandleDoubleTap();
    engine.step(kDt);
    EXPECT_FALSE(helmet.IsActive) << "no board during the cool-down";
    EXPECT_EQ(profile->GetUpgradeAmount(PropTypeNew::helmet), boards - 1);
    game->running->HandleCriticalHit(true);
    EXPECT_TRUE(game->isDead) << "without a board the next hit is fatal";
}

TEST_F(PowerupTest, TunnelsAndStairsSwitchTheRunningStateAndComeBack) {
    TunnelNew* tunnel = nullptr;
    TunnelNew* stairs = nullptr;
    // Sorts what the city has into tunnel and stairs by type, keeping the last of each. A tunnel
    // is required, stairs are tested only where the city has them.
    for (auto* t : track->CurrentTrack()->gameObject().getComponentsInChildren<TunnelNew>(true)) {
        (t->type == TunnelNew::TunnelType::TunnelNew ? tunnel : stairs) = t;
    }
    ASSERT_NE(tunnel, nullptr);
    tunnel->Enter();
    EXPECT_EQ(CharacterCameraNew::Instance()->CurrentFollowMode, CameraFollowModeNew::TunnelTransition);
    EXPECT_FLOAT_EQ(game->running->tunnelTotalDistance, tunnel->tunnelLength);
    tunnel->Leave();
    EXPECT_FALSE(tunnel->inTunnel);
    if (stairs) {
        stairs->Enter();
        EXPECT_TRUE(game->running->inStair);
        stairs->Leave();
        EXPECT_FALSE(game->running->inStair);
    }
}

// An arc laid while the run goes at 146 hangs its coins on the runner's own jump there.
TEST_F(PowerupTest, JumpArcCoinsLieOnTheRunnersJumpAtTheRunsSpeed) {
    CoinJumpCurveNew* arc = nullptr;
    for (auto* a : track->CurrentTrack()->gameObject().getComponentsInChildren<CoinJumpCurveNew>(true)) {
        // Arcs marked superSneakers are passed over, because the heights below are worked out from
        // the normal jump.
        if (!a->superSneakers) {
            arc = a;
            break;
        }
    }
    ASSERT_NE(arc, nullptr) << "the cities lay jump arcs";
    // The speed has to be set before the arc is activated, as the coins are laid out for it at
    // that moment.
    game->currentLevelSpeed = 146;
    // An arc that is already active is deactivated first, so that OnActivate lays its coins anew
    // for the new speed.
    if (arc->activation > 0) {
        arc->OnDeactivate();
    }
    arc->OnActivate();
    const float height = runner->jumpHeightNormal;
    const float length = runner->JumpLength(146, height);
    ASSERT_GT(length, 0.0f);
    ASSERT_FALSE(arc->coins.empty());
    const glm::vec3 foot = arc->transform().position();
    for (auto& coin : arc->coins) {
        ASSERT_TRUE(coin);
        const glm::vec3 p = coin->transform().position();
        // r is how much of the jump lies behind the coin, moved by the curve's offset, and 4r(1 -
        // r) is the height there as a share of the full one. With no offset, a length of 100 and a
        // height of 20, a coin 25 along has r 0.25 and hangs at 15; the top is at r 0.5.
        const float r = (p.z - foot.z) / length + arc->curveOffset;
        EXPECT_NEAR(p.y - foot.y, height * 4 * r * (1 - r), 1e-3f) << "coin at z " << p.z;
        EXPECT_LE(p.z - foot.z, length);
    }
}

// CalcHeight matches 4t(1 - t): 0.5 gives 1, 1 gives 0, and 1.5 gives 4 * 1.5 * -0.5 = -3, below
// the start. CalcTB goes back from a height to its time on the rising half, (1 - sqrt(1 - h)) / 2,
// so 0.5 gives 0.1464. A height above 1 has no time of its own and is held at the top, 0.5.
TEST(ObliqueMotionTest, ParabolaPoints) {
    EXPECT_FLOAT_EQ(ObliqueMotionNew::CalcHeight(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(ObliqueMotionNew::CalcHeight(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ObliqueMotionNew::CalcHeight(1.5f), -3.0f);
    EXPECT_FLOAT_EQ(ObliqueMotionNew::CalcTB(0), 0.0f);
    EXPECT_NEAR(ObliqueMotionNew::CalcTB(0.5f), 0.1464f, 1e-4f);
    EXPECT_FLOAT_EQ(ObliqueMotionNew::CalcTB(2.0f), 0.5f) << "above the apex reads as the apex";
}

} // namespace

TEST_F(PowerupTest, TheInRunBoardButtonStartsARideAndSlidesOutWhileTheStockIsSpent) {
    using State = HelmetButtonHelpNew::AnimatingState;
    profile->tutorialStep(1);
    // With a single board in stock, one ride empties it, which is what sends the button out later.
    profile->SetUpgradeAmount(PropTypeNew::helmet, 1);
    auto& object = engine.createObject("HelmetButton");
    object.addComponent<engine::UIHitRect>();
    object.addComponent<engine::UIButton>();
    auto& button = object.addComponent<HelmetButtonHelpNew>();
    button.amountLbl = &engine.createObject("Amount", &object).addComponent<engine::UILabel>();
    button.onScreen = {0, 0, 0};
    button.offScreen = {200, 0, 0};
    button.Init();
    button.UpdateLabels();
    // The run stands still while the button slides, so nothing on the track interferes.
    game->running->Pause(true);
    button.Show();
    ASSERT_TRUE(button.IsActive);
    EXPECT_EQ(button.amountLbl->text(), "1");
    // The way in is from x 200 to 0 in about 30 frames, close to 6.7 a frame, so 15 frames leave
    // it near 100; the 8 allowed cover one frame more or less.
    engine.stepFrames(15, kDt);
    EXPECT_NEAR(object.transform().localPosition().x, 100, 8) << "halfway in after half the slide";
    // Sliding out from halfway in takes as long as it took to get there.
    button.AnimatOut();
    // 15 frames bring it back, and one more makes sure that the end has been reached.
    engine.stepFrames(16, kDt);
    EXPECT_EQ(button.animatingState, State::OffScreen);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 200);
    button.AnimatIn();
    engine.stepFrames(31, kDt);
    EXPECT_EQ(button.animatingState, State::OnScreen);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 0);

    game->running->Pause(false);
    object.getComponent<engine::UIButton>()->onClick();
    engine.step(kDt);
    EXPECT_TRUE(HelmetNew::Instance().IsActive);
    EXPECT_EQ(button.amountLbl->text(), "0");
    EXPECT_EQ(button.animatingState, State::AnimatingOut);
    engine.stepFrames(31, kDt);
    EXPECT_EQ(button.animatingState, State::OffScreen);

    profile->tutorialStep(0);
    // Three boards are in stock, so only the tutorial step can be what keeps the button away.
    profile->SetUpgradeAmount(PropTypeNew::helmet, 3);
    button.Show();
    EXPECT_FALSE(button.IsActive);
    EXPECT_FALSE(object.activeSelf()) << "no board button in the tutorial";
}

// A head start rushes the stripes in over their fade and folds the tree runner's crown;
// the landing takes both away again.
TEST_F(PowerupTest, AHeadStartShowsTheSpeedStripesAndFoldsTheTreeUntilItLands) {
    // The character is chosen in the profile first, because the model reads it from there further
    // down.
    profile->currentCharacter(static_cast<int>(CharactersNew::CharacterType::TreeMan));
    auto* stripes = engine.findObjectOfType<SpeedStripesNew>(true);
    ASSERT_NE(stripes, nullptr);
    engine::Renderer* stripesRenderer = stripes->stripesRenderer.get();
    ASSERT_NE(stripesRenderer, nullptr);
    ASSERT_NE(stripes->OwnMaterial(), nullptr);
    EXPECT_FALSE(stripesRenderer->enabled());
    auto* rendering = CharacterRenderingNew::Instance();
    ASSERT_NE(rendering, nullptr);
    ASSERT_TRUE(rendering->characterModel);
    rendering->characterModel->ChangeCharacterOfPlayByPlayerInfo(); // the tree runs
    ASSERT_TRUE(rendering->characterModel->currentRender);
    engine::Renderer& body = *rendering->characterModel->currentRender;
    const int mainColor = ShadersNew::Instance().MainColor;

    game->Megaheadstart();
    engine.step(kDt);
    EXPECT_TRUE(stripesRenderer->enabled());
    // The red channel stands for the whole colour: one step into the fade it must be below its
    // full value, and it has to reach it within the next 60 frames.
    EXPECT_LT(stripes->OwnMaterial()->getColor(mainColor).r, stripes->FullColor().r) << "still fading in";
    std::vector<engine::Renderer*> parts{&body};
    for (const char* part : {"TreeMan_Crown", "TreeMan_CrownTop", "TreeMan_Head"}) {
        engine::GameObject* found = nullptr;
        for (auto* r :
             rendering->characterModel->gameObject().getComponentsInChildren<engine::Renderer>(true)) {
            const bool shown = r->gameObject().activeInHierarchy();
            // Only a part that is shown counts, and a renderer that does not match leaves the
            // earlier find in place, so a hidden object of the same name cannot take over.
            found = shown && r->gameObject().name() == part ? &r->gameObject() : found;
        }
        ASSERT_NE(found, nullptr) << part;
        parts.push_back(found->getComponent<engine::Renderer>());
    }
    for (auto* part : parts) {
        EXPECT_FLOAT_EQ(part->material()->getFloat("_ShrinkEnabled"), 1.0f) << part->gameObject().name();
    }
    engine.stepFrames(60, kDt);
    EXPECT_NEAR(stripes->OwnMaterial()->getColor(mainColor).r, stripes->FullColor().r, 1e-4);
    for (int frame = 0; frame < 60 * 60 && !game->IsInRunningMode(); ++frame) {
        engine.step(kDt);
    }
    ASSERT_TRUE(game->IsInRunningMode()) << "the head start lands";
    EXPECT_FALSE(stripesRenderer->enabled());
    EXPECT_FLOAT_EQ(stripes->OwnMaterial()->getColor(mainColor).r, 0.0f);
    for (auto* part : parts) {
        EXPECT_FLOAT_EQ(part->material()->getFloat("_ShrinkEnabled"), 0.0f) << part->gameObject().name();
    }
}

// A picked-up flypack flies without the stripes.
TEST_F(PowerupTest, APickedUpFlypackLeavesTheStripesOff) {
    FlypackPickupNew* pickup = layPickup<FlypackPickupNew>();
    ASSERT_NE(pickup, nullptr);
    auto* stripes = engine.findObjectOfType<SpeedStripesNew>(true);
    ASSERT_NE(stripes, nullptr);
    runner->StopStumble();
    touch(*pickup);
    engine.stepFrames(40, kDt);
    // Asserted after the 40 frames, since stripes that are off would prove nothing once the flight
    // was over.
    ASSERT_EQ(game->CurrentState(), FlypackNew::Instance());
    EXPECT_FALSE(stripes->stripesRenderer->enabled());
}

// The wall hint of a shipped city counts into the profile and queues its text once the
// runner stays grounded in the wall's lane.
TEST_F(PowerupTest, AWallHintCountsForItsCityAndQueuesItsText) {
    WallNew* wall = nullptr;
    for (auto* w : track->CurrentTrack()->gameObject().getComponentsInChildren<WallNew>(true)) {
        wall = wall ? wall : w;
    }
    ASSERT_NE(wall, nullptr);
    auto* slides = UISliderInControllerNew::Instance();
    ASSERT_NE(slides, nullptr);
    slides->Stop(true); // keep the queue to read it
    wall->displayText = true;
    wall->text = "TUTORIAL_SWIPE_LANE";
    // The wall is moved to the runner and the runner's target lane set to the wall's, so the
    // hint's conditions hold without running there.
    wall->transform().setPosition({wall->transform().position().x, 0, runner->z});
    runner->trackIndexTarget = wall->trackIndex;
    ASSERT_TRUE(profile->CheckWallWalkingTutorial(wall->cityName));
    wall->getComponent<TrackObjectNew>()->Activate();
    const std::size_t queued = slides->queueSliderIn.size();
    // OnTrigger arms the hint and the update that follows shows it, so the two have to be called
    // in this order.
    wall->OnTrigger();
    ASSERT_TRUE(wall->willShowMesh);
    runner->trackIndexTarget = wall->trackIndex;
    wall->update();
    EXPECT_TRUE(wall->hasShowMesh);
    ASSERT_EQ(slides->queueSliderIn.size(), queued + 1);
    EXPECT_EQ(slides->queueSliderIn.back().payload, Strings::Get(LanguageKey::TUTORIAL_SWIPE_LANE));
    ASSERT_TRUE(wall->arrow);
    EXPECT_TRUE(wall->arrow->activeSelf()) << "the arrow points at the wall";
    // Any other lane will do: for a wall in lane 1 the runner goes to 0, for the others to 1.
    runner->trackIndexTarget = wall->trackIndex == 1 ? 0 : 1; // the runner leaves the lane
    wall->update();
    EXPECT_FALSE(wall->arrow->activeSelf());
    EXPECT_FALSE(wall->enabled());
    // Ten showings in a city and the hint is no longer offered there.
    for (int shown = 1; shown < 10; ++shown) {
        // The loop starts at 1 because the hint shown above was already counted; nine more make
        // ten.
        profile->AddWallWalkingTutorial(wall->cityName);
    }
    EXPECT_FALSE(profile->CheckWallWalkingTutorial(wall->cityName));
}

// Every city has walls, and each wall's lane is its touch zone: a trigger the runner
// passes through, with nothing solid that a runner running by would hit.
TEST_F(PowerupTest, EveryCityHasWallsBesideLanesThatStopNoOne) {
    for (const char* city : {"Bangkok", "NewYork", "Paris"}) {
        int walls = 0;
        for (auto* wall : engine.findObjectsOfType<WallNew>(true)) {
            if (wall->gameObject().getComponentInParent<TrackNew>()->cityName != city) {
                continue;
            }
            ++walls;
            for (auto* c : wall->gameObject().getComponentsInChildren<engine::Collider>(true)) {
                EXPECT_TRUE(c->isTrigger) << city << ": " << c->gameObject().name();
            }
            // The wall of lane 0 is reached by a swipe to the left, that of any other lane by one
            // to the right.
            EXPECT_EQ(wall->swipeDir,
                      wall->trackIndex == 0 ? WallNew::SwipeDir::Left : WallNew::SwipeDir::Right);
        }
        EXPECT_GT(walls, 0) << city;
    }
}

// A runner in a wall's lane gets the hint, swipes towards the wall, runs along it beside
// the lane and comes back down to run on in its lane at the wall's end.
TEST_F(PowerupTest, ARunnerSwipesOntoAShippedWallRunsAlongItAndRunsOn) {
    auto* slides = UISliderInControllerNew::Instance();
    ASSERT_NE(slides, nullptr);
    slides->Stop(true); // keep the queue to read it
    auto* wall = layPieceHolding<WallNew>();
    ASSERT_NE(wall, nullptr);
    auto* zone = dynamic_cast<engine::Collider*>(wall->bCollider.get());
    ASSERT_NE(zone, nullptr);
    // The touch zone's extent along z also gives the length of the wall run: the state is expected
    // to end where the zone does.
    const float front = zone->bounds().min.z;
    const float end = zone->bounds().max.z;
    const float laneX = wall->transform().position().x;
    runner->StopStumble();
    // The runner's place is held in several fields at once: lane, target lane, lane position, x, z
    // and transform. All are set to the same spot, so that the next steps do not draw it towards
    // another lane. At 2 past the front it stands just inside the zone.
    runner->trackIndex = runner->trackIndexTarget = wall->trackIndex;
    runner->trackIndexPosition = static_cast<float>(wall->trackIndex);
    runner->x = runner->GetTrackX();
    runner->z = front + 2;
    runner->transform().setPosition({laneX, 0, runner->z});
    int stumbles = 0;
    const auto stumbled = game->OnCharacterStumble.subscribe([&](const std::string&) { ++stumbles; });
    const std::size_t queued = slides->queueSliderIn.size();
    // Before the first wall run at would throw, so a name not counted yet is read as 0.
    const int runs = PowerupTallyNew::Counts().count("wallRun") ? PowerupTallyNew::Counts().at("wallRun") : 0;
    // A few steps let the physics report that the runner is inside the zone.
    engine.stepFrames(3, kDt);
    const int side = static_cast<int>(wall->swipeDir);
    ASSERT_EQ(runner->CanWallWithSwipeDir(side), &wall->gameObject()) << "the runner touched the wall's zone";
    EXPECT_TRUE(wall->hasShowMesh) << "the hint is up";
    ASSERT_EQ(slides->queueSliderIn.size(), queued + 1);
    EXPECT_EQ(slides->queueSliderIn.back().payload, Strings::Get(LanguageKey::TUTORIAL_SWIPE_LANE));

    auto* input = engine::InputSystem::current();
    // The swipe goes in through the input system, as a player's would, and two steps follow for it
    // to be read and acted on.
    input->synthetic().swipe(wall->swipeDir == WallNew::SwipeDir::Left ? engine::SwipeDirection::Left
                                                                       : engine::SwipeDirection::Right);
    engine.stepFrames(2, kDt);
    auto* wallRun = WallWalkingNew::Instance();
    ASSERT_NE(wallRun, nullptr);
    ASSERT_EQ(game->CurrentState(), wallRun);
    EXPECT_FLOAT_EQ(wallRun->endZ, end);
    float furthest = 0;
    float highest = 0;
    for (int frame = 0; frame < 600 && game->CurrentState() == wallRun; ++frame) {
        engine.step(kDt);
        // The greatest sideways distance and height are collected over the whole wall run, since
        // the position at its end alone would not show them.
        furthest = std::max(furthest, std::abs(runner->transform().position().x - laneX));
        highest = std::max(highest, runner->transform().position().y);
    }
    EXPECT_EQ(PowerupTallyNew::Counts().at("wallRun"), runs + 1);
    EXPECT_NEAR(furthest, wallRun->deltaX, 0.5f) << "the run line lies beside the lane, towards the wall";
    EXPECT_GT(highest, wall->Height() * 0.9f);
    ASSERT_TRUE(game->IsInRunningMode());
    EXPECT_GE(runner->z, end - 5);
    engine.stepFrames(60, kDt);
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(stumbles, 0);
    EXPECT_EQ(runner->trackIndex, wall->trackIndex);
    EXPECT_NEAR(runner->transform().position().x, laneX, 0.5f) << "back in its lane";
    EXPECT_LT(runner->transform().position().y, 2.0f) << "back on the ground";
    // The handler refers to a local counter, so it has to be removed before the test returns.
    game->OnCharacterStumble.unsubscribe(stumbled);
}

// A crate on the shipped track flies off when the runner runs into it; the runner runs on.
TEST_F(PowerupTest, ARunnerKicksACrateAwayWithoutAStumble) {
    for (const char* city : {"Bangkok", "NewYork", "Paris"}) {
        bool found = false;
        for (auto* crate : engine.findObjectsOfType<KickedInFlyNew>(true)) {
            found = found || crate->gameObject().getComponentInParent<TrackNew>()->cityName == city;
        }
        EXPECT_TRUE(found) << city << " has crates to kick";
    }
    auto* crate = layPieceHolding<KickedInFlyNew>();
    ASSERT_NE(crate, nullptr);
    auto* collider = dynamic_cast<engine::Collider*>(crate->col.get());
    ASSERT_NE(collider, nullptr);
    runner->StopStumble();
    runner->OnCharacterColliderEnter(*collider);
    EXPECT_FALSE(runner->IsStumbling());
    // With its collider off, the crate cannot be hit a second time on its way.
    EXPECT_FALSE(collider->enabled()) << "kicked once";
    // After 110 frames the crate is expected at the far end of its flight, z 2000 and y 400.
    engine.stepFrames(110, kDt);
    const glm::vec3 p = crate->transform().position();
    EXPECT_NEAR(p.z, 2000, 1);
    EXPECT_NEAR(p.y, 400, 1);
}

// An animal waits ahead in its lane and trots in to meet the runner on its own cell.
TEST_F(PowerupTest, AnAnimalComesDownItsLaneAsTheRunnerNears) {
    auto* animal = layPieceHolding<MovingAnimalNew>();
    ASSERT_NE(animal, nullptr);
    ASSERT_TRUE(animal->child);
    const float waiting = animal->child->transform().localPosition().z;
    EXPECT_GT(waiting, 0);
    const float meet = animal->transform().position().z;
    runner->z = meet - 2 * waiting * 0.9f; // close enough for it to set off
    runner->transform().setPosition({runner->transform().position().x, 0, runner->z});
    // update is called by hand with the running state paused, so nothing but the animal moves
    // between the two readings.
    game->running->Pause(true);
    animal->update();
    game->running->Pause(false);
    EXPECT_LT(animal->child->transform().localPosition().z, waiting);
    EXPECT_GT(animal->child->transform().localPosition().z, 0);
}

// A mirrored layout swaps its outer lanes at random from one laying to the next.
TEST_F(PowerupTest, AMirroredLayoutSwapsItsSidesAtRandom) {
    MirrorNew* mirror = nullptr;
    engine::GameObject* side = nullptr;
    for (auto* m : track->CurrentTrack()->gameObject().getComponentsInChildren<MirrorNew>(true)) {
        for (auto& c : m->children) {
            // Only a child set off from the middle by more than 10 can show a swap; one near x 0
            // would look the same on either side.
            if (c && std::abs(c->transform().localPosition().x) > 10) {
                mirror = m;
                side = c.get();
            }
        }
        if (mirror) {
            break;
        }
    }
    ASSERT_NE(mirror, nullptr);
    std::set<float> sides;
    for (int laying = 0; laying < 16; ++laying) {
        mirror->OnActivate();
        // The set keeps distinct positions, so two entries mean that the child has been on both
        // sides. With even odds, 16 layings would all fall on one side about once in 32768 runs.
        sides.insert(side->transform().localPosition().x);
    }
    EXPECT_EQ(sides.size(), 2u) << "both sides over 16 layings";
}

// Water with a board in its lane carries the runner across; the plain water beside it
// still drowns a runner without a hoverboard.
TEST_F(PowerupTest, AWaterBoardCarriesTheRunnerOverItsWaterAndPlainWaterDrowns) {
    for (const char* city : {"Bangkok", "NewYork", "Paris"}) {
        bool found = false;
        for (auto* board : engine.findObjectsOfType<WaterBoardNew>(true)) {
            found = found || board->gameObject().getComponentInParent<TrackNew>()->cityName == city;
        }
        EXPECT_TRUE(found) << city << " has water to cross on a board";
    }
    auto* board = layPieceHolding<WaterBoardNew>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->target);
    auto* water = board->getComponent<engine::Collider>();
    ASSERT_NE(water, nullptr);
    // Lanes count from 0, so -1 can stand for a board that has not reported yet.
    int boarded = -1;
    int left = -1;
    std::vector<CharacterNew::CriticalHitType> hits;
    const auto on = WaterBoardNew::GetOnWaterBoard.subscribe([&](int lane) { boarded = lane; });
    const auto off = WaterBoardNew::GetOffWaterBoard.subscribe([&](int lane) { left = lane; });
    const auto hit =
        runner->OnCriticalHit.subscribe([&](CharacterNew::CriticalHitType t) { hits.push_back(t); });
    const float front = water->bounds().min.z;
    const float x = board->target->transform().position().x;
    // LaneOf takes a distance from the middle of the piece, so the piece's own x is taken off the
    // board's world position.
    const float laneX = x - board->getComponentInParent<TrackPieceNew>()->transform().position().x;
    runner->trackIndex = runner->trackIndexTarget = WaterBoardNew::LaneOf(laneX);
    runner->trackIndexPosition = static_cast<float>(runner->trackIndex);
    runner->x = x;
    runner->z = front;
    runner->transform().setPosition({x, 0, front});
    // The contact is with the water's own collider: without the board it would be a critical hit,
    // as the plain water at the end shows.
    runner->OnCharacterColliderEnter(*water);
    EXPECT_TRUE(hits.empty()) << "the board saves the runner";
    EXPECT_EQ(boarded, WaterBoardNew::LaneOf(laneX));
    // The gap is measured once the runner has boarded; staying within 0.5 of it over 20 frames
    // shows that the board moves with the runner.
    const float offset = board->target->transform().position().z - runner->z;
    engine.stepFrames(20, kDt);
    EXPECT_NEAR(board->target->transform().position().z - runner->z, offset, 0.5f) << "it rides along";
    EXPECT_FALSE(game->isDead);
    for (int i = 0; i < 600 && left < 0; ++i) {
        engine.step(kDt);
    }
    EXPECT_EQ(left, boarded) << "the board stops at the far side";
    EXPECT_LE(board->target->transform().position().z, water->bounds().max.z + 1);

    engine::Collider* plain = plainWaterBeside(*board);
    ASSERT_NE(plain, nullptr) << "the piece has plain water beside the board";
    runner->OnCharacterColliderEnter(*plain);
    // One hit in total, so the whole crossing before it caused none.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], CharacterNew::CriticalHitType::FallIntoWater);
    // The handlers refer to locals of this test, and the board's two events are static and outlive
    // it, so all three are removed.
    runner->OnCriticalHit.unsubscribe(hit);
    WaterBoardNew::GetOnWaterBoard.unsubscribe(on);
    WaterBoardNew::GetOffWaterBoard.unsubscribe(off);
}

// Every city piece has check points within it; a runner who drowns in plain water and
// is revived is put down at the next one ahead, in the middle lane, and runs on.
TEST_F(PowerupTest, CityPiecesHaveCheckPointsAndARevivedDrownedRunnerStartsFromTheNext) {
    int pieces = 0;
    for (auto* piece : engine.findObjectsOfType<TrackPieceNew>(true)) {
        if (!piece->gameObject().getComponentInParent<TrackNew>() ||
            piece->trackPieceType == TrackPieceTypeNew::TutorialNew) {
            continue;
        }
        ++pieces;
        EXPECT_FALSE(piece->CheckPoints.empty()) << piece->gameObject().name();
        for (const auto& cp : piece->CheckPoints) {
            EXPECT_GE(cp.Z, 0) << piece->gameObject().name();
            // A check point's Z here counts from the start of its piece, and one at zSize would
            // already lie on the next piece.
            EXPECT_LT(cp.Z, piece->zSize) << piece->gameObject().name();
        }
    }
    EXPECT_GT(pieces, 0);

    auto* board = layPieceHolding<WaterBoardNew>();
    ASSERT_NE(board, nullptr);
    engine::Collider* plain = plainWaterBeside(*board);
    ASSERT_NE(plain, nullptr);
    const float x = plain->bounds().center().x;
    const float front = plain->bounds().min.z;
    runner->StopStumble();
    // The lane is worked out from the distance to the middle lane at this z, because the water's
    // position is a world position.
    const float middleX = track->GetPosition(track->GetTrackX(1), front).x;
    runner->trackIndex = runner->trackIndexTarget = WaterBoardNew::LaneOf(x - middleX);
    runner->trackIndexPosition = static_cast<float>(runner->trackIndex);
    runner->x = runner->GetTrackX();
    runner->z = front;
    runner->transform().setPosition({x, 0, front});
    // The expected check point is fetched before the runner drowns, from the water's front, and
    // the revive has to choose the same one.
    const auto ahead = track->GetNextCheckPoint(front);
    ASSERT_TRUE(ahead) << "a check point lies ahead of the water";
    runner->OnCharacterColliderEnter(*plain);
    // The hit needs time to turn into a death, so 30 frames pass before the revive.
    engine.stepFrames(30, kDt);
    ASSERT_TRUE(game->isDead);
    game->ReviveNew();
    // Here Z is compared with the runner's own z, so unlike on the pieces it counts along the
    // whole track.
    EXPECT_FLOAT_EQ(runner->z, ahead->Z);
    EXPECT_EQ(runner->trackIndex, 1);
    EXPECT_NEAR(runner->transform().position().x, track->GetPosition(track->GetTrackX(1), ahead->Z).x, 0.5f);
    engine.stepFrames(60, kDt);
    EXPECT_FALSE(game->isDead) << "the runner runs on from the check point";
    EXPECT_GT(runner->z, ahead->Z);
}

// Each city's water holds crocodiles and its streets crates that drop as the runner comes.
TEST_F(PowerupTest, EveryCityHasCrocodilesAndAnimatedTriggers) {
    for (const char* city : {"Bangkok", "NewYork", "Paris"}) {
        int crocodiles = 0;
        int triggers = 0;
        for (auto* c : engine.findObjectsOfType<MovingOCrocodileNew>(true)) {
            crocodiles += c->gameObject().getComponentInParent<TrackNew>()->cityName == city;
        }
        for (auto* t : engine.findObjectsOfType<TriggerOAnimationNew>(true)) {
            triggers += t->gameObject().getComponentInParent<TrackNew>()->cityName == city;
        }
        EXPECT_GT(crocodiles, 0) << city;
        EXPECT_GT(triggers, 0) << city;
    }
}

// A crocodile swims in, bites with its neck alone as the runner passes and stops when
// its piece is recycled.
TEST_F(PowerupTest, ACrocodileSwimsAndBitesWithItsNeck) {
    auto* crocodile = layPieceHolding<MovingOCrocodileNew>();
    ASSERT_NE(crocodile, nullptr);
    auto* animation = crocodile->getComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->isPlaying(crocodile->runClip));
    engine::AnimationState* bite = animation->state(crocodile->attackClip);
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->layer, 2) << "over the swimming";
    ASSERT_TRUE(crocodile->neck);
    // Half the trigger distance is well inside it: with a trigger of 100 the runner stands 50
    // short. update is then called by hand, so no other step comes in between.
    runner->z = crocodile->transform().position().z - crocodile->trigger / 2;
    crocodile->update();
    EXPECT_TRUE(animation->isPlaying(crocodile->attackClip));
    EXPECT_TRUE(animation->isPlaying(crocodile->runClip)) << "the body swims on";
    // The body's turn is kept for an exact comparison after the bite, which must leave it
    // untouched.
    const glm::vec3 bodyTurn = crocodile->child->transform().localEulerAngles();
    engine.stepFrames(9, kDt);
    // Read as a signed angle: 350 becomes -10 and counts as open, while 357 becomes -3 and does
    // not.
    EXPECT_LT(std::remainder(crocodile->neck->transform().localEulerAngles().x, 360.0f), -5)
        << "the jaws open";
    EXPECT_EQ(crocodile->child->transform().localEulerAngles(), bodyTurn) << "the neck alone";
    crocodile->OnDeactivate();
    EXPECT_FALSE(animation->isPlaying());
}

// A crate sways over its lane and drops into it when the runner reaches its trigger; the
// recycled crate's clips stop.
TEST_F(PowerupTest, ACrateDropsIntoItsLaneWhenTheRunnerComesNear) {
    auto* crate = layPieceHolding<TriggerOAnimationNew>();
    ASSERT_NE(crate, nullptr);
    auto* animation = crate->getComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->isPlaying(crate->idleClip));
    ASSERT_TRUE(crate->onTrigger);
    const float zone = crate->onTrigger->transform().position().z;
    // The trigger stands before the crate by the way covered in the interval: at a speed of 100
    // and an interval of 1 that is 100.
    EXPECT_NEAR(crate->transform().position().z - zone, game->currentSpeed * crate->interval, 1)
        << "a second of running ahead";
    ASSERT_NE(runner->characterCollider.get(), nullptr);
    // The event is raised directly with the runner's own collider, so the runner need not travel
    // to the trigger.
    crate->onTrigger->OnEnter.raise(*runner->characterCollider);
    EXPECT_TRUE(animation->isPlaying(crate->triggerClip));
    engine::GameObject* model = crate->gameObject().findChild("Model");
    ASSERT_NE(model, nullptr);
    engine.stepFrames(50, kDt);
    // The clip moves the model inside the crate, so the fall is read from the model's local
    // height, which ends near 4.
    EXPECT_NEAR(model->transform().localPosition().y, 4, 0.5f) << "down in the lane";
    crate->OnDeactivate();
    EXPECT_FALSE(animation->enabled());
}
