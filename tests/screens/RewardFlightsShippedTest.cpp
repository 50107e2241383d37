#include "MenuFixture.h"
#include "engine/core/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/FlyEffectNew.h"
#include "game/fx/FlyHelperNew.h"
#include "game/screens/GetFreeRewardPopupNew.h"
#include "game/screens/UIRewardFlyingEffectsNew.h"

namespace {

class RewardFlightsShippedTest : public MenuFixture {
protected:
    RewardFlightsShippedTest() { UIRewardFlyingEffectsNew::ResetInstance(); }
    ~RewardFlightsShippedTest() override { UIRewardFlyingEffectsNew::ResetInstance(); }
};

} // namespace

// The shipped main menu carries the six reward flights; a coin flies to the top bar's
// counter with its icon shown only while it flies.
TEST_F(RewardFlightsShippedTest, TheMainMenuCarriesTheRewardFlightsToTheTopBar) {
    showMenu();
    UIRewardFlyingEffectsNew* effects = UIRewardFlyingEffectsNew::Instance();
    ASSERT_NE(effects, nullptr);
    for (auto* flight : {&effects->coin, &effects->key, &effects->headSprint, &effects->scorebooster,
                         &effects->turtleShell, &effects->twoPole}) {
        ASSERT_TRUE(*flight);
        EXPECT_EQ((*flight)->particleSystems.size(), 1u);
        ASSERT_EQ((*flight)->trailRenderers.size(), 1u);
        EXPECT_FALSE((*flight)->trailRenderers[0]->activeSelf()) << "icons hide until they fly";
        // The interface's 3D pass draws them over the menu, and they trail behind the icon.
        EXPECT_EQ((*flight)->particleSystems[0]->gameObject().layer(), engine::Layers::nameToLayer("3DGUI"));
        EXPECT_EQ((*flight)->particleSystems[0]->simulationSpace(), engine::SimulationSpace::World);
    }
    const glm::vec3 to(-120, 600, 0); // where the top bar's coin counter stands
    int landed = 0;
    effects->CoinNew({0, 0}, {to.x, to.y}, 0.6f, [&] { ++landed; });
    FlyEffectNew& coin = *effects->coin;
    EXPECT_TRUE(coin.trailRenderers[0]->activeSelf());
    EXPECT_TRUE(coin.particleSystems[0]->isPlaying());
    stepSeconds(1.0f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(coin.transform().localPosition(), glm::vec3(to.x, to.y, 0));
    EXPECT_FALSE(coin.trailRenderers[0]->activeSelf());
    EXPECT_FALSE(coin.particleSystems[0]->isPlaying());
}

// The shipped free-reward popup flies its coin icon with the coin trail, in real time (it
// flies on while the game is paused), bursts it at the target and closes.
TEST_F(RewardFlightsShippedTest, TheFreeRewardPopupFliesItsIconToTheTargetAndCloses) {
    showMenu();
    finishRewardPopup();
    int called = 0;
    FreeRewardManagerNew::Instance().SetFreeRewardType(RewardTypeNew::coins, 50, [&] { ++called; });
    engine.step(kDt);
    auto* popup =
        dynamic_cast<GetFreeRewardPopupNew*>(controller->GetScreenFromCache(FreeRewardManagerNew::kPopup));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->flyHelper && popup->coinPs && popup->coinBoomPs && popup->bgPs);
    for (auto* ps : {popup->coinPs.get(), popup->coinBoomPs.get(), popup->bgPs.get()}) {
        EXPECT_EQ(ps->gameObject().layer(), engine::Layers::nameToLayer("3DGUI")) << ps->gameObject().name();
    }
    FlyHelperNew& flight = *popup->flyHelper;
    EXPECT_EQ(flight.currentFlyPs.get(), popup->coinPs.get());
    EXPECT_EQ(flight.currentBoomPs.get(), popup->coinBoomPs.get());
    EXPECT_TRUE(popup->bgPs->isPlaying());
    const glm::vec3 from = flight.item->transform().position();
    EXPECT_LT(glm::distance(from, flight.start->transform().position()), 0.01f)
        << "it sets off from the start marker";
    stepSeconds(0.6f);
    EXPECT_FALSE(popup->bgPs->isPlaying());
    EXPECT_TRUE(popup->coinPs->isPlaying()) << "the trail plays while the icon flies";
    engine::Time::setTimeScale(0);
    stepSeconds(0.5f);
    const glm::vec3 midway = flight.item->transform().position();
    EXPECT_NE(midway, from) << "it flies on while the game is paused";
    engine::Time::setTimeScale(1);
    stepSeconds(1.5f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(flight.item->activeSelf()) << "the icon is hidden where it landed";
    EXPECT_FALSE(controller->IsPopupAlreadyQueued(FreeRewardManagerNew::kPopup));
}
