#include "support/OffscreenRender.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/render/Camera.h"
#include "engine/render/GlMesh.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/InterfaceSceneCamera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using engine::Color;

// An image pass contributed by a component on the camera, as camera effects are.
class TintPass : public engine::ImageEffect {
    ENGINE_COMPONENT(TintPass)
    std::shared_ptr<engine::Material> imageEffectMaterial() override {
        ++calls;
        return material;
    }
    std::shared_ptr<engine::Material> material;
    int calls = 0;
};

// An interface stand-in: paints the whole frame one colour.
class FillOverlay : public engine::RenderOverlay {
public:
    int overlayOrder() const override { return 100; }
    void drawOverlay(int, int) override {
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

// A GL window on the off-screen video driver: real frames with no display. The
// machines this runs on have Mesa's software rasteriser, so failing to get a
// context is a broken set-up, reported as a failure rather than skipped.
class OffscreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto system = test_support::offscreenRenderSystem(160, 120, error);
        ASSERT_NE(system, nullptr) << "no off-screen GL context: " << error;
        render = system.get();
        eng.addSystem(std::move(system));
    }

    engine::GameObject& addCamera(glm::vec3 position) {
        auto& object = eng.createObject("Camera");
        object.transform().setPosition(position);
        auto& camera = object.addComponent<engine::Camera>();
        camera.setClearFlags(engine::ClearFlags::SolidColor);
        camera.backgroundColor = Color(0, 0, 1);
        return object;
    }

    engine::MeshRenderer& addBox(glm::vec3 position, glm::vec3 scale, Color color,
                                 const char* shader = "Unlit") {
        auto& object = eng.createObject("Box");
        object.transform().setPosition(position);
        object.transform().setLocalScale(scale);
        auto& renderer = object.addComponent<engine::MeshRenderer>();
        renderer.setSharedMaterial(std::make_shared<engine::Material>(engine::Shader::find(shader)));
        renderer.material()->setColor(color);
        return renderer;
    }

    Color pixel(const engine::Texture& image, int x, int y) { return image.getPixel(x, y); }

    engine::Engine eng;
    engine::RenderSystem* render = nullptr;
};

void expectColor(const Color& got, const Color& want, const char* where, float tolerance = 0.03f) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

TEST_F(OffscreenRenderTest, DrawsAKnownSceneAtTheRightPixels) {
    addCamera({0, 0, -10});
    // Red box to the left of the centre, green one to the right and nearer.
    addBox({-2, 0, 0}, {2, 2, 2}, Color(1, 0, 0));
    addBox({2, 0, -2}, {2, 2, 2}, Color(0, 1, 0));
    eng.step(1.0f / 60);
    auto image = render->screenshot();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 160);
    ASSERT_EQ(image->height(), 120);
    auto* camera = engine::Camera::main() ? engine::Camera::main() : eng.findObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    glm::vec3 red = camera->worldToScreenPoint({-2, 0, 0});
    glm::vec3 green = camera->worldToScreenPoint({2, 0, -2});
    expectColor(pixel(*image, static_cast<int>(red.x), static_cast<int>(red.y)), Color(1, 0, 0), "red box");
    expectColor(pixel(*image, static_cast<int>(green.x), static_cast<int>(green.y)), Color(0, 1, 0),
                "green box");
    expectColor(pixel(*image, 80, 110), Color(0, 0, 1), "background above the boxes");
    expectColor(pixel(*image, 2, 2), Color(0, 0, 1), "corner");
    // Left-handed: x grows to the right of the screen.
    EXPECT_LT(red.x, 80);
    EXPECT_GT(green.x, 80);
}

// The frame is cleared only where its first view does not clear every pixel itself: a
// camera that shrinks to half the screen leaves black beside it, not the last frame.
TEST_F(OffscreenRenderTest, PixelsNoViewCoversAreClearedEachFrame) {
    auto* camera = addCamera({0, 0, -10}).getComponent<engine::Camera>();
    eng.step(1.0f / 60);
    auto full = render->screenshot();
    ASSERT_NE(full, nullptr);
    expectColor(pixel(*full, 150, 60), Color(0, 0, 1), "a full view's own clear");
    camera->rect = {0, 0, 0.5f, 1};
    eng.step(1.0f / 60);
    auto half = render->screenshot();
    ASSERT_NE(half, nullptr);
    expectColor(pixel(*half, 10, 60), Color(0, 0, 1), "inside the half view");
    expectColor(pixel(*half, 150, 60), Color(0, 0, 0), "beside it, cleared to black");
}

// The pickup halo pulses in its shader from the shared clock: larger half a pulse in,
// back to its size at the end of one.
TEST_F(OffscreenRenderTest, PickupGlowPulsesFromTheSharedClock) {
    auto& camera = addCamera({0, 0, -10});
    camera.getComponent<engine::Camera>()->backgroundColor = Color(0, 0, 0);
    auto& glow = eng.createObject("Glow");
    glow.transform().setLocalScale({4, 4, 1});
    auto& renderer = glow.addComponent<engine::MeshRenderer>();
    renderer.meshName = "quad";
    auto material = engine::Material::find("GlowGold");
    ASSERT_NE(material, nullptr);
    renderer.setSharedMaterial(material);
    auto litPixels = [&] {
        auto image = render->screenshot();
        int lit = 0;
        for (const Color& c : image->getPixels()) {
            lit += c.r > 0.05f;
        }
        return lit;
    };
    const float period = material->getFloat("_PulsePeriod");
    ASSERT_GT(period, 0.0f);
    // Half a pulse apart the halo is alternately at rest and at its largest; a whole pulse
    // apart it is the same.
    int lit[3] = {};
    // In frames of a 60th: one longer step would be cut to the engine's longest.
    const int halfPulse = static_cast<int>(std::lround(period * 30));
    for (int& count : lit) {
        eng.stepFrames(halfPulse, 1.0f / 60);
        count = litPixels();
    }
    EXPECT_GT(lit[0], 0);
    EXPECT_NEAR(lit[0], lit[2], lit[0] / 50);
    const auto [small, large] = std::minmax(lit[0], lit[1]);
    EXPECT_GT(static_cast<float>(large), 1.1f * static_cast<float>(small)) << "the halo grows as it pulses";
}

TEST_F(OffscreenRenderTest, LightingFogAndImageEffects) {
    auto& cameraObject = addCamera({0, 0, -10});
    auto& sun = eng.createObject("Sun");
    sun.transform().setEulerAngles({0, 0, 0}); // shining along +z, straight at the box's front face
    sun.addComponent<engine::Light>().color = Color(1, 1, 1);
    engine::RenderSettings::ambientLight = Color(0, 0, 0);
    addBox({0, 0, 0}, {4, 4, 1}, Color(0.5f, 0.5f, 0.5f), "Lit");
    eng.step(1.0f / 60);
    auto lit = render->screenshot();
    expectColor(pixel(*lit, 80, 60), Color(0.5f, 0.5f, 0.5f), "front face fully lit");

    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = Color(1, 1, 0);
    engine::RenderSettings::fogStartDistance = 0;
    engine::RenderSettings::fogEndDistance = 5; // the face is 9.5 away: all fog
    eng.step(1.0f / 60);
    expectColor(pixel(*render->screenshot(), 80, 60), Color(1, 1, 0), "fogged");
    engine::RenderSettings::fog = false;

    auto grey = std::make_shared<engine::Material>(engine::Shader::find("Grayscale"));
    grey->setFloat("_Amount", 1);
    cameraObject.getComponent<engine::Camera>()->addImageEffect(grey);
    eng.step(1.0f / 60);
    auto image = render->screenshot();
    Color background = pixel(*image, 2, 2);
    float luminance = 0.114f; // pure blue through the grey pass
    expectColor(background, Color(luminance, luminance, luminance), "background through the pass");

    // A component's pass runs before the camera's own ones, while it is enabled.
    auto& tint = cameraObject.addComponent<TintPass>();
    tint.material = std::make_shared<engine::Material>(engine::Shader::find("Grayscale"));
    tint.material->setFloat("_Amount", 0);
    eng.step(1.0f / 60);
    EXPECT_EQ(tint.calls, 1);
    tint.setEnabled(false);
    eng.step(1.0f / 60);
    EXPECT_EQ(tint.calls, 1) << "a disabled effect is not asked";
}

// Faceted meshes take their light per triangle and smooth ones per pixel; both must show the
// light's angle, and a one-colour sky (a plain clear) must show its colour around them.
TEST_F(OffscreenRenderTest, FacetedAndSmoothMeshesLightByAngleUnderAOneColourSky) {
    EXPECT_TRUE(engine::GlMesh::of(*engine::Mesh::box()).flatNormals);
    EXPECT_FALSE(engine::GlMesh::of(*engine::Mesh::sphere()).flatNormals);
    EXPECT_FALSE(engine::GlMesh::of(*engine::Mesh::cylinder()).flatNormals) << "smooth sides";

    auto& cameraObject = addCamera({0, 0, -10});
    cameraObject.getComponent<engine::Camera>()->setClearFlags(engine::ClearFlags::Sky);
    engine::RenderSettings::skyMode = engine::SkyMode::Color;
    engine::RenderSettings::skyColor = Color(0.2f, 0.4f, 0.6f);
    engine::RenderSettings::ambientLight = Color(0, 0, 0);
    auto& sun = eng.createObject("Sun");
    sun.transform().setEulerAngles({0, 60, 0}); // 60 degrees off the faces turned to the camera
    sun.addComponent<engine::Light>().color = Color(1, 1, 1);
    addBox({-2, 0, 0}, {2, 2, 1}, Color(0.8f, 0.8f, 0.8f), "Lit");
    auto& ball = addBox({2, 0, 0}, {2, 2, 2}, Color(0.8f, 0.8f, 0.8f), "Lit");
    ball.setMesh(engine::Mesh::sphere());
    eng.step(1.0f / 60);
    auto image = render->screenshot();
    ASSERT_NE(image, nullptr);
    expectColor(pixel(*image, 56, 60), Color(0.4f, 0.4f, 0.4f), "the box's face at cos 60");
    expectColor(pixel(*image, 2, 2), Color(0.2f, 0.4f, 0.6f), "the sky", 0.5f / 255);
    // The light comes from the left: across the ball it fades, and not in steps of its faces.
    Color left = pixel(*image, 95, 60), middle = pixel(*image, 102, 60), right = pixel(*image, 109, 60);
    EXPECT_GT(left.r, middle.r + 0.05f);
    EXPECT_GT(middle.r, right.r + 0.05f);
}

TEST_F(OffscreenRenderTest, ParticlesDrawAsBillboards) {
    addCamera({0, 0, -10});
    auto& object = eng.createObject("Particles");
    auto& ps = object.addComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.shape = "point";
    ps.startSpeed = 0;
    ps.startSize = 3;
    ps.startLifetime = 100;
    ps.startColor = Color(1, 1, 0);
    ps.material(); // loads "Particle"
    auto square = std::make_shared<engine::Material>(*ps.material());
    square->setFloat("_Round", 0);
    ps.setMaterial(square);
    ps.emit(1);
    eng.step(1.0f / 60);
    auto image = render->screenshot();
    expectColor(pixel(*image, 80, 60), Color(1, 1, 0), "the particle faces the camera");
    expectColor(pixel(*image, 80, 5), Color(0, 0, 1), "and is no bigger than its size");
}

TEST_F(OffscreenRenderTest, SkyGradientAndScreenshotFile) {
    auto& cameraObject = addCamera({0, 0, 0});
    cameraObject.getComponent<engine::Camera>()->setClearFlags(engine::ClearFlags::Sky);
    engine::RenderSettings::skyMode = engine::SkyMode::Gradient;
    engine::RenderSettings::skyTop = Color(1, 0, 0);
    engine::RenderSettings::skyHorizon = Color(0, 1, 0);
    engine::RenderSettings::skyBottom = Color(0, 0, 1);
    eng.step(1.0f / 60);
    auto image = render->screenshot();
    Color top = pixel(*image, 80, 119), middle = pixel(*image, 80, 60), bottom = pixel(*image, 80, 0);
    EXPECT_GT(top.r, top.g) << "top of the view leans to the top colour";
    EXPECT_GT(middle.g, 0.9f) << "the horizon is in the middle";
    EXPECT_GT(bottom.b, bottom.g);

    std::string path = ::testing::TempDir() + "/render_shot.png";
    ASSERT_TRUE(render->saveScreenshot(path));
    auto back = engine::Texture::loadFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 160);
    expectColor(back->getPixel(80, 119), top, "PNG keeps rows the right way up", 0.01f);
}

TEST_F(OffscreenRenderTest, DebugOverlayDrawsOnTopAndTogglesWithF3) {
    addCamera({0, 0, -10});
    auto overlay = engine::DebugOverlay::create(*render);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(engine::ImmediateGui::enabled());
    auto region = [&](int x0, int y0, int x1, int y1) {
        // How many pixels in the region (top-left origin) are not the background.
        auto image = render->screenshot();
        int changed = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                Color c = image->getPixel(x, image->height() - 1 - y);
                changed += (c.r > 0.2f || c.g > 0.2f || c.b < 0.8f) ? 1 : 0;
            }
        }
        return changed;
    };
    eng.step(1.0f / 60);
    EXPECT_EQ(region(0, 0, 160, 120), 0) << "nothing drawn while the panel is hidden";

    engine::ImmediateGui::box({100, 80, 40, 30}, Color(1, 1, 1));
    eng.step(1.0f / 60);
    EXPECT_GT(region(105, 85, 135, 105), 500) << "immediate calls are drawn over the scene";

    SDL_Event f3{};
    f3.type = SDL_KEYDOWN;
    f3.key.keysym.sym = SDLK_F3;
    EXPECT_TRUE(overlay->handleEvent(f3));
    EXPECT_TRUE(overlay->panelVisible());
    eng.stepFrames(2, 1.0f / 60); // a self-sizing window measures itself first
    EXPECT_GT(region(8, 8, 60, 30), 50) << "the panel shows in the top-left corner";
    overlay.reset();
    EXPECT_FALSE(engine::ImmediateGui::enabled());
    eng.step(1.0f / 60);
    EXPECT_EQ(region(0, 0, 160, 120), 0) << "a removed overlay draws nothing";
}

TEST_F(OffscreenRenderTest, TheInterfaceSceneCameraDrawsItsLayerOverTheInterfaceInPixels) {
    constexpr int kInterfaceLayer = 10;
    auto& scene = addCamera({0, 0, -10}).getComponent<engine::Camera>()->cullingMask;
    scene = ~(std::int64_t{1} << kInterfaceLayer);
    FillOverlay interface;
    render->addOverlay(interface);
    auto& cameraObject = eng.createObject("InterfaceScene");
    auto& camera = cameraObject.addComponent<engine::InterfaceSceneCamera>();
    camera.cullingMask = std::int64_t{1} << kInterfaceLayer;
    // One world unit is a pixel from the screen's centre.
    addBox({30, 10, 0}, {20, 20, 20}, Color(1, 0, 0)).gameObject().setLayer(kInterfaceLayer);
    addBox({0, 0, 0}, {2, 2, 2}, Color(1, 1, 0));
    eng.step(1.0f / 60);
    auto image = render->screenshot();
    ASSERT_NE(image, nullptr);
    expectColor(pixel(*image, 80 + 30, 60 + 10), Color(1, 0, 0), "the interface's box, over the interface");
    expectColor(pixel(*image, 80 + 30 + 12, 60 + 10), Color(0, 1, 0), "beside it, the interface");
    expectColor(pixel(*image, 80, 60), Color(0, 1, 0), "the scene's box, under the interface");
    ASSERT_EQ(camera.frame().viewCount, 1u);
    EXPECT_EQ(camera.frame().views[0].opaque.size(), 1u) << "only its own layer";

    cameraObject.setActive(false);
    eng.step(1.0f / 60);
    expectColor(pixel(*render->screenshot(), 80 + 30, 60 + 10), Color(0, 1, 0),
                "switched off, it draws nothing");
    render->removeOverlay(interface);
}

} // namespace

namespace {

int coveredPixels(const engine::Texture& image, const Color& background) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Color c = image.getPixel(x, y);
            covered += std::abs(c.b - background.b) > 0.1f || std::abs(c.r - background.r) > 0.1f;
        }
    }
    return covered;
}

} // namespace

// A lit part whose material folds it draws at half its size about its own centre, and
// back at full size once the fold is off; its neighbours sharing the shader are untouched.
TEST_F(OffscreenRenderTest, AFoldedLitPartDrawsAtHalfItsSize) {
    addCamera({0, 0, -10});
    engine::RenderSettings::ambientLight = Color(1, 1, 1);
    auto& part = addBox({0, 0, 0}, {4, 4, 1}, Color(1, 0, 0), "Lit");
    eng.step(1.0f / 60);
    const int full = coveredPixels(*render->screenshot(), Color(0, 0, 1));
    ASSERT_GT(full, 100);
    part.material()->setFloat("_ShrinkEnabled", 1);
    eng.step(1.0f / 60);
    const int folded = coveredPixels(*render->screenshot(), Color(0, 0, 1));
    EXPECT_NEAR(folded, full / 4, full / 10) << "half as wide and half as high";
    addBox({0, 0, 2}, {4, 4, 1}, Color(1, 0, 0), "Lit");
    eng.step(1.0f / 60);
    EXPECT_GT(coveredPixels(*render->screenshot(), Color(0, 0, 1)), folded) << "the box behind is whole";
    part.material()->setFloat("_ShrinkEnabled", 0);
    eng.step(1.0f / 60);
    EXPECT_GE(coveredPixels(*render->screenshot(), Color(0, 0, 1)), full);
    engine::RenderSettings::reset();
}
