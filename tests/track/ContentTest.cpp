/*
 * Runs the track controller over the shipped city scenes for 9000 frames and checks at the end
 * that no pieces ran short, nothing was logged as an error and all three cities came up. The
 * scenes must be loaded before begin(), after which the controller knows them as its three tracks.
 */
#include "TrackFixture.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/track/CoinPoolNew.h"

#include <set>

namespace {

class ContentTest : public TrackFixture {};

// Plays the shipped cities through: the runner moves on every frame, enters the next
// city at each portal, and the track never runs out of pieces.
TEST_F(ContentTest, ShippedCitiesLayALongRunWithoutRunningOut) {
    engine::LogCapture log;
    for (const char* city : {"Bangkok", "NewYork", "Paris"}) {
        ASSERT_NE(engine.loadScene(city), nullptr) << city;
    }
    auto& ctrl = begin();
    ASSERT_EQ(ctrl.trackDict.size(), 3u);
    ASSERT_EQ(ctrl.GetCurrentCity()->order, 0);
    std::set<std::string> cities;
    std::set<int> subScenes;
    int chests = 0;
    float z = 0;
    for (int frame = 0; frame < 9000; ++frame) {
        // At 8 units a frame the run covers up to 72000 units, less what the portals reset.
        z += 8;
        runnerAt(z);
        ctrl.ChangeBackgroundMusic(z);
        ctrl.LayTrackPieces(z);
        for (auto& p : ctrl.LstActivePiece) {
            if (p->trackPieceType == TrackPieceTypeNew::CityTransition && z > p->EndZ()) {
                // The order is set before the change, which uses it to pick the city. z is then
                // taken from the new start position, and the loop is left because the list it
                // walks belongs to the old city.
                ctrl.nextTrackOrder = p->nextCityOrder;
                ctrl.ChangeToNextCity(true);
                auto& runner = engine.createObject("Runner");
                z = ctrl.SetCharacterPosition(runner.transform());
                engine.destroy(runner);
                break;
            }
        }
        cities.insert(ctrl.CurrentTrack()->cityName);
        subScenes.insert(ctrl.CurrentTrack()->currentSubSceneId);
        chests = std::max(chests, ctrl.nextChestIndex);
        engine.step(kDt);
    }
    EXPECT_FALSE(log.contains("剩余块不足")) << "a city ran out of free pieces";
    EXPECT_FALSE(log.contains("is not exit")) << "scene data names what is missing";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(cities.size(), 3u) << "portals lead through every city";
    EXPECT_EQ(subScenes.size(), 2u);
    EXPECT_GE(chests, 3);
    EXPECT_LT(CoinPoolNew::Instance().numberOfActiveCoins, 400);
}

} // namespace
