/*
 * Gives track tests a fresh engine, a temporary profile and fixed random draws, plus helpers to
 * build a track and run along it. The usual order is makeTrack, addPiece for each piece, begin,
 * then runTo with growing distances. Tracks, pieces and the runner belong to the engine, so the
 * references handed out last only as long as their objects. Several singletons outlive a test and
 * are reset on both sides of it.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/io/PersistentData.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/CityNew.h"
#include "game/track/SpawnUpgradeManagerNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackPieceNew.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

// A track built in code: one city of order 0 with sub-scenes as given and pieces
// added by the test, started by one engine frame.
class TrackFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        // Pickups and movers reach the profile, which must never be the player's own.
        engine::PersistentData::setPath(dataDir_.path());
        // Dropped only after the path is set, so that the next use creates the profile against the
        // temporary folder.
        PlayerInfoNew::ResetInstance();
        resetRunner();
        SpawnUpgradeManagerNew::ResetInstance();
        engine::Layers::loadProjectLayers();
        engine::Random::seed(7);
    }
    void TearDown() override {
        resetRunner();
        PlayerInfoNew::ResetInstance();
        engine::PersistentData::resetPath();
    }
    static void resetRunner() {
        CharacterNew::ResetInstance();
        GameStatsNew::ResetInstance();
    }

    // A bare runner the track reads, made on first use.
    CharacterNew& runner() {
        if (!runner_) {
            runner_ = &engine.createObject("Runner").addComponent<CharacterNew>();
        }
        return *runner_;
    }
    void runnerAt(float z) {
        // The distance is held both in the runner's field and in its transform; code under test
        // may read either, so they move together.
        runner().z = z;
        runner().transform().setPosition({0, 0, z});
    }

    TrackNew& makeTrack(const std::string& name = "Test", int order = 0,
                        nlohmann::ordered_json subScenes = {}) {
        // An omitted argument arrives as JSON null and is replaced by a single sub-scene of order
        // 0.
        if (subScenes.is_null()) {
            subScenes = nlohmann::ordered_json::array(
                {{{"order", 0}, {"mainMusic", "m0"}, {"minLength", -1}, {"maxLength", -1}}});
        }
        // These lengths lie far beyond where the tests run, so no change of city falls due by
        // itself.
        nlohmann::ordered_json city = {{"order", order},
                                       {"minLength", 100000},
                                       {"minIntervalLength", 100000},
                                       {"maxIntervalLength", 200000},
                                       {"subScenes", subScenes}};
        // The root stays inactive until the track has its city and lane markers, so the component
        // wakes with complete data. The markers put the outer lanes at x -20 and 20.
        auto& root = engine.createObjectIn(engine.activeScene(), name + "Track", nullptr, false);
        auto& left = engine.createObjectIn(engine.activeScene(), "TrackLeft", &root);
        left.transform().setLocalPosition({-20, 0, 0});
        auto& right = engine.createObjectIn(engine.activeScene(), "TrackRight", &root);
        right.transform().setLocalPosition({20, 0, 0});
        auto& track = root.addComponent<TrackNew>();
        track.cityName = name;
        track.city = CityNew::FromJson(city);
        track.trackLeft = &left;
        track.trackRight = &right;
        root.setActive(true);
        return track;
    }

    // The piece registers only when the engine next steps. Until begin() a test may still change
    // its window, weight or other fields, and they count for sorting and selection.
    TrackPieceNew& addPiece(TrackNew& track, float zSize, TrackPieceTypeNew type = TrackPieceTypeNew::Normal,
                            int subscene = 0,
                            TrackPieceDifficulty difficulty = TrackPieceDifficulty::Medium) {
        auto& object = engine.createObjectIn(engine.activeScene(), "Piece" + std::to_string(++pieces_),
                                             &track.gameObject());
        auto& piece = object.addComponent<TrackPieceNew>();
        piece.zSize = zSize;
        piece.trackPieceType = type;
        piece.subscene = subscene;
        piece.Difficulty = difficulty;
        return piece;
    }

    // Starts the pieces and the run.
    TrackControllerNew& begin() {
        // This step has to precede Restart, which needs the pieces registered.
        engine.step(kDt);
        auto& ctrl = TrackControllerNew::Instance();
        ctrl.Restart();
        return ctrl;
    }

    // Plays one moment of the run: the runner moves first, then music and laying see the same
    // distance, and the step lets newly laid pieces switch on their contents.
    void runTo(TrackControllerNew& ctrl, float z) {
        runnerAt(z);
        ctrl.ChangeBackgroundMusic(z);
        ctrl.LayTrackPieces(z);
        engine.step(kDt);
    }

    // Declared before the engine and therefore destroyed after it, so the folder outlives the
    // engine's objects.
    TempDir dataDir_;
    engine::Engine engine;
    int pieces_ = 0;
    CharacterNew* runner_ = nullptr;
};
