/*
 * Plays a city change in the shipped run scene by handing a portal gate's collider to the runner,
 * then watches game state, flash, camera and track frame by frame. The touch puts the game into
 * the crossing state. Once the screen is covered, the city is switched and the runner placed; the
 * camera reset and the new track follow before running resumes. Further tests cover which hits
 * shake the camera, the return to the start for a new run, and how a gate learns its next city.
 */
#include "ShippedRunFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/LayersNew.h"
#include "game/core/RemoteManager.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CameraCullingNew.h"
#include "game/run/CameraShakeControllerNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunningNew.h"
#include "game/run/TraversingCityNew.h"
#include "game/track/CityNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackPieceNew.h"
#include "game/track/TransltionPickupNew.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The shipped run scene with its camera, the city crossing and the camera's culling.
class CityTraversalTest : public ShippedRunFixture {
protected:
    void SetUp() override {
        ShippedRunFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked before the scene's instances are used.
        if (HasFatalFailure()) {
            return;
        }
        camera = CharacterCameraNew::Instance();
        traversal = TraversingCityNew::Instance();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(traversal, nullptr);
        culling = camera->getComponent<CameraCullingNew>();
        ASSERT_NE(culling, nullptr);
    }

    // Lays a portal piece of the current city at the end of the track and waits until
    // its gate can be touched. The runner stands still meanwhile.
    TransltionPickupNew& layPortal() {
        // Paused so that the runner does not advance during the frames spent waiting for the gate.
        game->running->Pause(true);
        TrackPieceNew* portal = nullptr;
        for (auto* piece : track->CurrentTrack()->gameObject().getComponentsInChildren<TrackPieceNew>(true)) {
            if (piece->trackPieceType == TrackPieceTypeNew::CityTransition) {
                portal = piece;
                break;
            }
        }
        EXPECT_NE(portal, nullptr) << "every city has portal pieces";
        EXPECT_TRUE(track->LayTrackPiece(*portal));
        auto* gate = portal->gameObject().getComponentInChildren<TransltionPickupNew>(true);
        EXPECT_NE(gate, nullptr) << "a portal piece carries the city gate";
        // The gate becomes touchable only after some frames. The limit of 300 makes a gate that
        // stays shut fail the check below instead of hanging the test.
        for (int frame = 0; frame < 300 && !gate->canPickup; ++frame) {
            engine.step(kDt);
        }
        EXPECT_TRUE(gate->canPickup);
        EXPECT_EQ(gate->nextTrackOrder, portal->nextCityOrder);
        game->running->Pause(false);
        return *gate;
    }

    // The runner runs into the gate: the contact goes the way a physics contact goes.
    void touch(TransltionPickupNew& gate) {
        // The contact is passed to the runner directly, so it need not travel to the gate, and its
        // z is still the one from before the portal.
        auto* collider = dynamic_cast<engine::Collider*>(gate.pickupCollider.get());
        ASSERT_NE(collider, nullptr);
        runner->OnCharacterColliderEnter(*collider);
    }

    int cityOrder() const { return track->GetCurrentCity()->order; }

    CharacterCameraNew* camera = nullptr;
    TraversingCityNew* traversal = nullptr;
    CameraCullingNew* culling = nullptr;
};

TEST_F(CityTraversalTest, AGateTakesTheRunThroughTheCrossingIntoTheNextCity) {
    ASSERT_EQ(cityOrder(), 0);
    TransltionPickupNew& gate = layPortal();
    auto* collider = dynamic_cast<engine::Collider*>(gate.pickupCollider.get());
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_EQ(gate.gameObject().layer(), engine::Layers::nameToLayer("Pickup"));
    ASSERT_NE(gate.meshRenderer.get(), nullptr) << "the gate can be seen";
    EXPECT_TRUE(gate.meshRenderer->enabled());

    // Read before the touch, while the portal is the last piece laid, because the crossing lays
    // more track.
    const float portalEnd = track->trackPieceZ;
    touch(gate);
    EXPECT_EQ(game->CurrentState(), traversal);
    EXPECT_FALSE(gate.canPickup) << "a gate is passed once";
    EXPECT_FALSE(gate.meshRenderer->enabled());
    engine.step(kDt);
    EXPECT_TRUE(culling->enabled()) << "the flash starts";

    const float zBefore = runner->z;
    int changeFrame = -1;
    int runningFrame = -1;
    glm::vec3 placed(0);
    // Frames are counted from the touch, and the step above was frame 1. -1 means not reached yet,
    // and the loop ends at the first frame back in running mode.
    for (int frame = 2; frame <= 120 && runningFrame < 0; ++frame) {
        engine.step(kDt);
        if (changeFrame < 0 && cityOrder() != 0) {
            changeFrame = frame;
            // Kept from the frame of the change, because the camera is compared with it one frame
            // later.
            placed = runner->transform().position();
            EXPECT_EQ(culling->Tint(), 0.0f) << "the city changes behind a covered screen";
        } else if (changeFrame < 0) {
            EXPECT_EQ(runner->z, zBefore) << "the runner stands still while the screen fades";
        }
        // The camera reset is a step of its own, one frame after the city change, and is still
        // hidden by the covered screen.
        if (changeFrame > 0 && frame == changeFrame + 1) {
            EXPECT_EQ(camera->CurrentFollowMode, CameraFollowModeNew::Normal);
            const glm::vec3 offset = camera->CurrentCameraFollowPlayerConfig().NormalConfig.PositionOffset;
            EXPECT_NEAR(glm::length(camera->transform().position() - (placed + offset)), 0.0f, 1e-3f)
                << "the camera is reset behind the runner";
        }
        if (game->IsInRunningMode()) {
            runningFrame = frame;
        } else {
            EXPECT_EQ(game->CurrentState(), traversal);
        }
    }
    const FadeDataNew& fade = culling->defaultFadeData;
    ASSERT_GT(changeFrame, 0);
    // The change is due when the fade-in ends. The tolerance of two and a half frames allows for
    // the steps in between.
    EXPECT_NEAR(static_cast<float>(changeFrame) * kDt, fade.fadeInDuration, 2.5f * kDt);
    EXPECT_EQ(cityOrder(), 1);
    EXPECT_FLOAT_EQ(track->lastCityZ, portalEnd) << "the new city begins where the portal ended";
    // The checks below find no piece of the new city before portalEnd + 180, and the runner lands
    // 250 beyond that. A portal ending at 1000 would give pieces from 1180 on and the runner at
    // 1430, with track already under it.
    EXPECT_FLOAT_EQ(placed.z, portalEnd + 180 + 250);
    EXPECT_FLOAT_EQ(placed.x, track->GetPosition(track->GetTrackX(runner->trackIndex), 0).x)
        << "the runner keeps its lane";
    ASSERT_GT(runningFrame, 0);
    // Running resumes 0.1 s before the hold is over, so the runner is moving again before the
    // image returns. A hold of 0.5 s would give 0.4 s between the change and running.
    EXPECT_NEAR(static_cast<float>(runningFrame - changeFrame) * kDt, fade.onDuration - 0.1f, 2.5f * kDt);

    ASSERT_FALSE(track->LstActivePiece.empty()) << "the next city's track is laid";
    for (auto& piece : track->LstActivePiece) {
        // Active pieces must hang under the track of the new city, so none of the old city's may
        // be left in the list.
        EXPECT_EQ(&piece->gameObject().root(), &track->CurrentTrack()->gameObject());
        EXPECT_GE(piece->transform().position().z, portalEnd + 180);
    }
    const float zRunning = runner->z;
    engine.stepFrames(10, kDt);
    EXPECT_GT(runner->z, zRunning) << "and the runner runs on";
}

// A hold of 0.1 s or less hands back to running in the frame after the change steps.
TEST_F(CityTraversalTest, AShortHoldReturnsToRunningRightAfterTheChangeSteps) {
    // The wait after the change is the hold less 0.1 s, here zero, which leaves just the frames
    // the change steps themselves take.
    culling->defaultFadeData.onDuration = 0.1f;
    touch(layPortal());
    int changeFrame = -1;
    int frame = 0;
    // The counter is raised before the state is tested, so on leaving it is one past the last
    // stepped frame. With the change in frame 20 and running after frame 23, the loop ends with
    // 24, hence the `frame - 1` below.
    while (++frame <= 120 && !game->IsInRunningMode()) {
        engine.step(kDt);
        if (changeFrame < 0 && cityOrder() != 0) {
            changeFrame = frame;
        }
    }
    ASSERT_GT(changeFrame, 0);
    EXPECT_EQ(frame - 1, changeFrame + 3) << "camera reset, track laid, then running";
}

TEST_F(CityTraversalTest, StumblesAndCrashesShakeTheCameraAndAFallIntoWaterDoesNot) {
    CameraShakeControllerNew* shake = camera->ShakeController();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->AnimationTime, 1.0f);
    runner->HandleStumble(CharacterBase::StumbleType::Side, CharacterBase::StumbleHorizontalHit::Left,
                          CharacterBase::StumbleVerticalHit::Middle, "train");
    EXPECT_EQ(shake->AnimationTime, 0.0f) << "a stumble";
    for (const bool isShake : {false, true}) {
        // A time of 1 is a finished shake and 0 one just begun. Resetting it for each case shows
        // whether this hit started a shake, and not the stumble or the case before.
        shake->AnimationTime = 1;
        game->running->HandleCriticalHit(isShake);
        EXPECT_EQ(shake->AnimationTime, isShake ? 0.0f : 1.0f) << "crash with shake " << isShake;
    }
}

// The body of the runner comes back to the start for the next run, so the track laid at
// the start is run on and not recycled under its feet.
TEST_F(CityTraversalTest, TheNextRunStartsAtTheStartOfTheTrack) {
    // Both the body's position and the run distance are moved, since the runner keeps z apart from
    // its transform and a new run must bring both back.
    runner->transform().setPosition({0, 0, 2500});
    runner->z = 2500;
    game->StartTopMenu();
    engine.stepFrames(3, kDt);
    game->StartNewRun();
    // Waits for the start of the run to play out, with a limit so that a run that does not begin
    // fails the check below.
    for (int frame = 0; frame < 600 && !game->IsInRunningMode(); ++frame) {
        engine.step(kDt);
    }
    ASSERT_TRUE(game->IsInRunningMode());
    engine.stepFrames(2, kDt);
    EXPECT_LT(runner->transform().position().z, 50.0f);
    ASSERT_FALSE(track->LstActivePiece.empty());
    // The first piece still lies at 0. Had the body stayed at 2500, the pieces at the start would
    // count as passed and be recycled.
    EXPECT_EQ(track->LstActivePiece.front()->transform().position().z, 0.0f);
}

TEST(TransltionPickupTest, TakesTheNextCityOfItsPieceOrLogsOnceWithoutOne) {
    constexpr float kDt = 1.0f / 60.0f;
    engine::Engine engine;
    engine::LogCapture log;
    auto& piece = engine.createObject("Portal");
    piece.addComponent<TrackPieceNew>().nextCityOrder = 2;
    // The arch has no track piece of its own, so the gate's search has to go past its direct
    // parent to reach the portal's.
    auto& arch = engine.createObject("Arch", &piece);
    auto& gate = engine.createObject("Gate", &arch);
    auto& under = gate.addComponent<TransltionPickupNew>();
    auto& loose = engine.createObject("LooseGate").addComponent<TransltionPickupNew>();
    loose.nextTrackOrder = 5;
    // Three frames are stepped so that an error logged each frame would be counted three times,
    // where one is expected for the loose gate.
    engine.stepFrames(3, kDt);
    EXPECT_EQ(under.nextTrackOrder, 2) << "the nearest piece above names the city";
    EXPECT_EQ(loose.nextTrackOrder, 5) << "keeps its value";
    int errors = 0;
    for (const auto& line : log.lines()) {
        errors += line.text == "Transltion is not under TrackPieceNew!" ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
    engine.shutdown();
}

} // namespace
