/*
 * Checks how a picked-up coin gets its pitch and how a map change reaches the shaders and the sky.
 * NextCoinPitch takes the ground height and the coin's height and keeps its place in coinStairway
 * and flyCount, so each result depends on the calls before it. For lighting, SceneEffectManager
 * looks up the map's SceneSet, writes its numbers to global shader values and hands the time of
 * day to SkyBoxManager. That state outlives a single engine, so the lighting fixture resets it
 * around each test.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "fx/AudioFixture.h"
#include "game/fx/PickupParticlesNew.h"
#include "game/fx/SceneEffectManager.h"
#include "game/fx/ShadersNew.h"
#include "game/fx/SkyBoxManager.h"
#include "game/track/CoinNew.h"

#include <cmath>

namespace {

class PickupParticlesTest : public AudioFixture {
protected:
    PickupParticlesNew& effects() {
        auto& go = engine.createObject("PickupParticles");
        return go.addComponent<PickupParticlesNew>();
    }
};

TEST_F(PickupParticlesTest, GroundCoinsClimbTheScaleAndStayOnTop) {
    auto& fx = effects();
    struct Step {
        int coin;
        float pitch;
    };
    // The first coin after a reset sounds at index 1.
    const Step table[] = {{1, 0.89f},  {2, 0.94f},  {4, 1.06f}, {8, 1.33f},
                          {12, 1.68f}, {16, 2.12f}, {30, 2.12f}};
    int coin = 0;
    for (const Step& s : table) {
        float pitch = 0;
        // The count carries over from row to row, so all rows belong to one unbroken climb. The
        // rows must be in rising order, or the loop would not run and the pitch would stay 0.
        while (coin < s.coin) {
            pitch = fx.NextCoinPitch(0, 1);
            ++coin;
        }
        EXPECT_NEAR(pitch, s.pitch, 0.01f) << "coin " << s.coin;
    }
    EXPECT_EQ(fx.coinStairway, 16);
    EXPECT_NEAR(fx.NextCoinPitch(0, 0.05f), 0.84f, 0.01f) << "a special platform sounds index 0";
    EXPECT_EQ(fx.coinStairway, 0);

    // With three steps the last index is 2. Starting from 0, the five coins leave the index at 1,
    // 2, 2, 2 and 2.
    fx.slendro = {12, 16, 19};
    for (int i = 0; i < 5; ++i) {
        fx.NextCoinPitch(0, 1);
    }
    EXPECT_EQ(fx.coinStairway, 2) << "a short scale climbs to its last step and stays";
}

TEST_F(PickupParticlesTest, HeightsDecideGroundAirAndPlatforms) {
    auto& fx = effects();
    // A ground height other than 0 shows that only the difference between the two heights counts.
    const float L = 40;
    fx.NextCoinPitch(L, L + 5);
    fx.NextCoinPitch(L, L + 80); // exactly 80 above: still ground
    EXPECT_EQ(fx.coinStairway, 2);
    EXPECT_EQ(fx.flyCount, 0);
    // In float, 40 + 8.8 - 40 can come back a few millionths away from 8.8, so the match needs a
    // tolerance. It must stay narrow enough to leave out 8.81 below.
    EXPECT_NEAR(fx.NextCoinPitch(L, L + 8.8f), 0.84f, 0.01f);
    EXPECT_EQ(fx.coinStairway, 0);
    fx.NextCoinPitch(L, L + 8.81f);
    EXPECT_EQ(fx.coinStairway, 1) << "just off the stair height climbs";

    const float air = fx.NextCoinPitch(L, L + 80.5f);
    EXPECT_EQ(fx.coinStairway, 0) << "a high coin resets the stair";
    EXPECT_EQ(fx.flyCount, 1);
    // The first coin in the air reads the curve at 0, and the curve's value is an exponent of 2: a
    // value of 1 would double 0.92 to 1.84.
    EXPECT_NEAR(air, 0.92f * std::pow(2.0f, fx.compressCurve.evaluate(0)), 1e-4f);
    EXPECT_NEAR(fx.NextCoinPitch(L, L + 1), 0.89f, 0.01f) << "the next ground coin is at index 1";
    EXPECT_EQ(fx.flyCount, 0);

    // The two lists bracket narrow bands above the ground: 0.09 is in and 0.1 is out, 9.96 in and
    // 9.9 out, 29.04 in and 28.9 out, 34.96 in and 35.1 out.
    for (float y : {0.09f, 9.96f, 29.04f, 34.96f}) {
        EXPECT_TRUE(PickupParticlesNew::IsOnSpecialPlatform(0, y)) << y;
    }
    for (float y : {0.1f, 8.79f, 9.9f, 28.9f, 35.1f}) {
        EXPECT_FALSE(PickupParticlesNew::IsOnSpecialPlatform(0, y)) << y;
    }
}

TEST_F(PickupParticlesTest, ATakenCoinRingsAPooledCopyAtItsPlaceAndPitch) {
    auto& p = makePlayer();
    auto& fx = effects();
    auto& flash = engine.createObject("Flash", &fx.gameObject());
    auto& flashRenderer = flash.addComponent<engine::MeshRenderer>();
    fx.powerupEffect.target = engine::Ref<engine::GameObject>(&flash);
    auto& coinObject = engine.createObject("Coin");
    coinObject.transform().setPosition(glm::vec3(20, 3, 500));
    auto& coin = coinObject.addComponent<CoinNew>();
    engine.step(kDt);
    coin.OnActivate();
    // The test never calls NextCoinPitch or the player itself. The pitch of 0.89, that of a first
    // ground coin, and the copy's position therefore show that the pickup passed through the
    // effects to the pool.
    coin.NotifyPickup(nullptr); // the coin rings through the effects on its own
    auto* pool = p.GetAudioSourceRecycle(AudioPlayerNew::kCoinSound);
    ASSERT_TRUE(pool->recycleItems[0]->IsUsing());
    auto& copy = *pool->recycleItems[0]->audio;
    EXPECT_NEAR(copy.pitch, 0.89f, 0.01f);
    EXPECT_EQ(copy.transform().position(), glm::vec3(20, 3, 500));

    fx.PickedupPowerUp();
    EXPECT_TRUE(p.IsPlaying("mirva_Qx_powerUp"));
    engine.step(kDt);
    EXPECT_GT(flash.transform().localScale().x, 0.1f) << "the flash grows";
    // The flash is looked at twice, one step after the pickup and four steps later, and the
    // disabled renderer is what marks its end.
    engine.stepFrames(4, kDt);
    EXPECT_FALSE(flashRenderer.enabled()) << "and is gone after its 0.05 s";
}

class SceneLightingTest : public ::testing::Test {
protected:
    SceneLightingTest() { SceneEffectManager::ResetForTests(); }
    ~SceneLightingTest() override {
        // Shut down here and not left to the member's destructor, which would run after this body.
        // Nothing in the scene can then write lighting state after the resets.
        engine.shutdown();
        SceneEffectManager::ResetForTests();
        engine::RenderSettings::reset();
    }
    SkyBoxManager& sky() {
        auto& go = engine.createObject("SkyBox");
        engine.createObject("DaySky", &go);
        // Inactive while DaySky is assigned, so that the component does not start without it.
        go.setActive(false);
        auto& s = go.addComponent<SkyBoxManager>();
        s.DaySky = engine::Ref<engine::GameObject>(go.findChild("DaySky"));
        go.setActive(true);
        return s;
    }
    engine::Engine engine;
};

TEST_F(SceneLightingTest, EachCityGetsItsSetAndGeneralChangesNothing) {
    auto& s = sky();
    EXPECT_EQ(s.CurrentDayTime, static_cast<int>(DayTimeType::Dusk));
    auto& effects = SceneEffectManager::Instance();
    ASSERT_EQ(effects.MapSet().size(), 3u) << "SceneSet/NewYork, Paris and Bangkok";
    effects.InitSceneEffect();
    EXPECT_FLOAT_EQ(engine::Shader::getGlobalFloat("_NoTwistLength"), 300);
    EXPECT_FLOAT_EQ(engine::Shader::getGlobalFloat("_TwistStrengh"), 0.12f);
    EXPECT_EQ(s.CurrentDayTime, 1);

    effects.OnMapChange(MapType::Paris);
    const SceneSet& paris = effects.MapSet().at(MapType::Paris);
    // Pins the shipped data the next checks rely on: with another default time of day, the dusk
    // brightness and dusk colours would be the wrong things to compare with.
    ASSERT_EQ(paris.DefaultDayTime, DayTimeType::Dusk);
    EXPECT_FLOAT_EQ(engine::Shader::getGlobalFloat("_BrightnessFactor"), paris.DuskBrightnessFactor);
    EXPECT_FLOAT_EQ(engine::Shader::getGlobalFloat("_TimeOfDay"), paris.DayTime)
        << "the set's own value, not 2";
    EXPECT_EQ(s.CurrentDayTime, 2);
    EXPECT_EQ(engine::Shader::getGlobalColor("_SkyGradientTopColor"), s.DuskSkyTopColor);
    EXPECT_EQ(engine::RenderSettings::skyBottom, s.DuskSkyBottomColor);

    // General has no set among the three, so both values must still be those of Paris.
    effects.OnMapChange(MapType::General);
    EXPECT_FLOAT_EQ(engine::Shader::getGlobalFloat("_TimeOfDay"), paris.DayTime);
    EXPECT_EQ(s.CurrentDayTime, 2);
}

TEST_F(SceneLightingTest, AnOddSkyValueShowsDayAndTheSkyFollowsOnlyTheCameraDepth) {
    auto& s = sky();
    s.SetSkyBox(7);
    // The odd value is kept as given, and only the choice of colours falls back to day.
    EXPECT_EQ(s.CurrentDayTime, 7);
    EXPECT_EQ(engine::Shader::getGlobalColor("_SkyGradientBottomColor"), s.DaySkyBottomColor);

    auto& cam = engine.createObject("Camera");
    cam.transform().setPosition(glm::vec3(12, 30, 250));
    s.characterCM = engine::Ref<engine::Camera>(&cam.addComponent<engine::Camera>());
    engine.step(1.0f / 60);
    // The depth is 250 + 990 = 1240. The camera's x of 12 and y of 30 leave no trace, as x stays 0
    // and y stays -44.5.
    EXPECT_EQ(s.DaySky->transform().position(), glm::vec3(0, -44.5f, 1240));
}

TEST(ShadersNewTest, EachIdentifierIsTheUnderscoredFieldName) {
    const auto& ids = ShadersNew::Instance();
    EXPECT_EQ(engine::Shader::propertyName(ids.Color), "_Color");
    EXPECT_EQ(engine::Shader::propertyName(ids.MainColor), "_MainColor");
    EXPECT_EQ(engine::Shader::propertyName(ids.TimeOfDay), "_TimeOfDay");
    EXPECT_EQ(engine::Shader::propertyName(ids.TwistStrengh), "_TwistStrengh");
    EXPECT_NE(ids.TintValue, ids.TintColor);
}

TEST(SceneSetTest, MalformedSetsAreRefused) {
    std::string error;
    // The error text has to name the missing key. The call below passes no error pointer, which is
    // allowed, and its set is complete, so only the map number 9 can be the reason for the
    // refusal.
    EXPECT_FALSE(SceneSet::fromJson(nlohmann::ordered_json::parse(R"({"MapType": 1})"), &error));
    EXPECT_NE(error.find("DefaultDayTime"), std::string::npos);
    EXPECT_FALSE(SceneSet::fromJson(nlohmann::ordered_json::parse(
        R"({"MapType": 9, "DefaultDayTime": 1, "DayTime": 1, "DayBrightnessFactor": 1,
            "DuskBrightnessFactor": 1, "DarkBrightnessFactor": 1})")));
}

} // namespace
