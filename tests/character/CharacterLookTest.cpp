/*
 * Draws each listed character in each of its outfits side by side in one offscreen picture, then
 * compares sampled pixels pair by pair, so two looks that come out nearly the same colour fail.
 * The list of looks fixes the row: entry i gives the model's place, its leg and chest sample
 * points and its label in a failure message. Camera, light and models must all exist before the
 * frames are stepped, because the screenshot shows what those frames drew.
 */
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/core/CharacterThemesNew.h"
#include "game/run/CharacterModelNew.h"
#include "support/OffscreenRender.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Type = CharactersNew::CharacterType;

struct Shown {
    std::string character;
    int theme;
};

// Every character of the table and outfit side by side as the runner's model draws them.
TEST(CharacterLookTest, EveryCharacterIsDrawnAsItsOwnBody) {
    engine::Engine engine;
    std::string error;
    engine::RenderSystem* render = test_support::addOffscreenRender(engine, 1280, 720, error);
    // Without an offscreen renderer there is no picture to judge, so the test is skipped with the
    // reason rather than failed.
    if (!render) {
        GTEST_SKIP() << error;
    }
    auto& eye = engine.createObject("Camera");
    eye.setTag("MainCamera");
    // In front of the row, looking back at the faces.
    eye.transform().setPosition({0, 7, 64});
    eye.transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    auto& camera = eye.addComponent<engine::Camera>();
    camera.clearFlagsName = "solid";
    camera.backgroundColor = {0.1f, 0.1f, 0.1f, 1};

    auto& sun = engine.createObject("Sun");
    sun.transform().setRotation(glm::angleAxis(glm::radians(160.0f), glm::vec3(0, 1, 0)) *
                                glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0)));
    sun.addComponent<engine::Light>();

    // Each character of the table in every outfit the shop sells. The bodies differ in
    // build and colour from head to foot, so a leg already tells them apart; an outfit is
    // the colour of the chest.
    ASSERT_TRUE(CharacterThemesNew::LoadFile());
    std::vector<Shown> shown;
    for (auto type : {Type::WoodMan, Type::FrogMan, Type::MissCup, Type::TreeMan, Type::SharkMan}) {
        const auto* themes = CharacterThemesNew::TryGetCustomThemesForChar(type);
        // Theme 0 is counted on top of the listed themes: two listed themes give 0, 1 and 2, and a
        // character without a list still gives 0.
        const int outfits = 1 + (themes ? static_cast<int>(themes->size()) : 0);
        for (int theme = 0; theme < outfits; ++theme) {
            shown.push_back({std::string(CharactersNew::CharacterTypeName(type)), theme});
        }
    }
    // The theme table outlives this test; only the names and numbers copied into the list are used
    // from here on.
    CharacterThemesNew::characterCustomThemes.clear();
    std::vector<glm::vec3> legs;
    std::vector<glm::vec3> chests;
    // Centres the row on x = 0: five looks give a middle of 2 and x from -14 to 14. Each type adds
    // at least one look, so the size is never 0 here.
    const float middle = static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::GameObject* model = engine.instantiate("prefabs/characterModel/CharModelNew");
        ASSERT_NE(model, nullptr);
        const float x = (static_cast<float>(i) - middle) * 7.0f;
        model->transform().setPosition({x, 0, 0});
        auto* look = model->getComponent<CharacterModelNew>();
        ASSERT_NE(look, nullptr);
        look->ChangeCharacterModel(shown[i].character, shown[i].theme);
        legs.push_back({x + 0.8f, 2.4f, -0.5f});
        chests.push_back({x, 6.8f, -0.5f});
    }
    engine.stepFrames(2, 1.0f / 60);
    auto image = render->screenshot();
    ASSERT_NE(image, nullptr);
    test_support::keepScreenshot(*render, "characters");

    auto colourAt = [&](const glm::vec3& world) {
        const glm::vec3 at = camera.worldToScreenPoint(world);
        return image->getPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    // Sum of the differences in red, green and blue; alpha is ignored. Two colours that differ
    // only by 0.05 in green score 0.05 and fail the 0.1 limit below.
    auto gap = [](const engine::Color& a, const engine::Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    for (std::size_t a = 0; a < shown.size(); ++a) {
        // Starting at a + 1 compares each pair once and no look with itself.
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            const bool sameBody = shown[a].character == shown[b].character;
            const float apart = sameBody ? gap(colourAt(chests[a]), colourAt(chests[b]))
                                         : gap(colourAt(legs[a]), colourAt(legs[b]));
            EXPECT_GT(apart, 0.1f) << shown[a].character << shown[a].theme << " and " << shown[b].character
                                   << shown[b].theme << " look alike";
        }
    }
}

} // namespace
