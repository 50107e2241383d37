#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/LayersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunningNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackPieceNew.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// The game's run scene with the shipped cities, as `runner` loads them, a run started
// and past its intro, in a scratch data folder.
class ShippedRunFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    ShippedRunFixture() {
        engine::PersistentData::setPath(dir.path());
        resetRunSingletons();
        engine::Random::seed(5);
    }
    ~ShippedRunFixture() override {
        engine.shutdown();
        resetRunSingletons();
        engine::PersistentData::resetPath();
    }

    static void resetRunSingletons() {
        GameNew::ResetRunState();
        CharacterCameraNew::ResetInstance();
    }

    void SetUp() override {
        loadScenes();
        startRun();
    }

    void loadScenes() {
        engine.addSystem<engine::InputSystem>();
        engine.addSystem<engine::PhysicsSystem>();
        engine::Layers::loadProjectLayers();
        LayersNew::Init();
        for (const char* scene : {"Merge", "Bangkok", "NewYork", "Paris"}) {
            ASSERT_NE(engine.loadScene(scene), nullptr) << scene;
        }
        engine.stepFrames(2, kDt);
        game = GameNew::Instance();
        ASSERT_NE(game, nullptr);
        // Past the tutorial, so the run is laid in the cities.
        PlayerInfoNew::Instance().tutorialStep(1);
    }

    void startRun() {
        game->StartNewRun();
        // The running state's intro ends when the menu stage's runner arrives.
        for (int frame = 0; frame < 600 && !(game->IsInRunningMode() && game->IsIntroEnd); ++frame) {
            engine.step(kDt);
        }
        ASSERT_TRUE(game->IsInRunningMode());
        ASSERT_TRUE(game->IsIntroEnd);
        // The intro ends in a frame the runner stands still; the next one runs at speed.
        engine.step(kDt);
        track = &TrackControllerNew::Instance();
        runner = CharacterNew::Instance();
        ASSERT_NE(runner, nullptr);
    }

    // Lays the piece just ahead of the runner, held still while the piece settles.
    void layPiece(TrackPieceNew& piece) {
        game->running->Pause(true);
        track->LayTrackPiece(piece);
        engine.stepFrames(30, kDt);
        game->running->Pause(false);
    }

    // The first object of kind T in the city being run, on a piece laid just ahead of the
    // runner with T on the variant the piece chose; null when no laid piece shows one.
    template <class T> T* layPieceHolding() {
        for (auto* found : track->CurrentTrack()->gameObject().getComponentsInChildren<T>(true)) {
            TrackPieceNew* piece = found->gameObject().template getComponentInParent<TrackPieceNew>();
            if (!piece) {
                continue;
            }
            layPiece(*piece);
            if (found->gameObject().activeInHierarchy()) {
                return found;
            }
        }
        return nullptr;
    }

    TempDir dir;
    engine::Engine engine;
    GameNew* game = nullptr;
    TrackControllerNew* track = nullptr;
    CharacterNew* runner = nullptr;
};
