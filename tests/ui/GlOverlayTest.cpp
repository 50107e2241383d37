/*
 * Draws real frames through UIRenderer into a hidden 64 by 64 window with an OpenGL 3.3 core
 * context and judges them by the pixels read back. Each test builds a panel and a sprite, steps
 * the engine so that batches exist, clears, calls drawOverlay() and then reads. SetUp() skips the
 * test where no video or context is to be had. The renderer's device objects are released at the
 * end of a test, while the context that TearDown() deletes is still there.
 */
#include "UiFixture.h"
#include "engine/render/Material.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISprite.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <vector>

using namespace engine;

namespace {

// GL drivers allocate once and are unloaded at exit, which leak reports cannot name;
// keeping them loaded keeps their allocations attributable.
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                // RTLD_NOLOAD loads nothing new and only finds a library already present;
                // RTLD_NODELETE then marks it to stay mapped. The handle is not kept, since
                // nothing will close it.
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

struct GlOverlayTest : UiFixture {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    void SetUp() override {
        // The last argument 0 leaves a driver chosen in the environment alone. SDL reads the
        // variable while video starts, so it must be set first.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no video: " << SDL_GetError();
        }
        // Context attributes apply only to what is created after them, so they come before the
        // window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("ui", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) {
            GTEST_SKIP() << "no GL context: " << SDL_GetError();
        }
        SDL_GL_MakeCurrent(window, context);
        // Driver libraries are loaded by the time a context exists; an earlier call could miss
        // them.
        pinLoadedLibraries();
        engine::Screen::setSize(64, 64);
        root->getComponent<UIRoot>()->scalingStyle = UIScalingStyle::Flexible;
    }
    void TearDown() override {
        // Googletest runs TearDown() after a skipped SetUp() too, so window and context may still
        // be null here.
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // White lets a sprite's colour through unchanged, which makes exact pixel values predictable.
    static std::shared_ptr<UIAtlas> whiteAtlas() {
        return UIAtlas::fromJson(
            "W", nlohmann::ordered_json::parse(
                     R"({"width": 8, "height": 8, "sprites": [{"name": "white", "rect": [0, 0, 8, 8],
                                                "shapes": [{"type": "rect", "color": "#ffffff"}]}]})"));
    }
    // Rows count from the bottom of the window, as OpenGL has it, so y = 60 is near the top.
    Color32 pixel(int x, int y) {
        unsigned char p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(GlOverlayTest, DrawsBatchesWithColourAndClipping) {
    auto atlas = whiteAtlas();
    auto& p = panel("P", 0);
    auto& clip = *p.getComponent<UIPanel>();
    clip.setClipping(UIClipping::SoftClip);
    clip.setBaseClipRegion({0, 0, 64, 32}); // the middle half of the screen, top to bottom
    // The clip covers rows 16 to 48 of 64; a softness of zero leaves no fading margin to blur the
    // exact colours tested below.
    clip.setClipSoftness({0, 0});
    auto& o = engine.createObject("Red", &p);
    auto& s = o.addComponent<UISprite>();
    s.setAtlas(atlas);
    s.setSpriteName("white");
    s.setDimensions(32, 64);
    s.setColor({1, 0, 0, 1});
    // Centred on -16 and 32 wide, it spans -32 to 0 units, which is pixel columns 0 to 32.
    o.transform().setLocalPosition({-16, 0, 0}); // the left half
    engine.step(kDt);

    UIRenderer renderer(engine);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.drawOverlay(64, 64);
    glFinish();
    EXPECT_EQ(renderer.lastDrawCalls(), 1);
    EXPECT_EQ(pixel(10, 32), Color32(255, 0, 0, 255)) << "inside the sprite and the clip";
    EXPECT_EQ(pixel(50, 32), Color32(0, 0, 0, 255)) << "right of the sprite";
    EXPECT_EQ(pixel(10, 60), Color32(0, 0, 0, 255)) << "clipped away above the window";
    renderer.releaseDeviceObjects();
}

// A widget with a material is drawn by that material's shader, with the values its render
// callback sets just before the draw, and still inside its panel's clip region.
TEST_F(GlOverlayTest, AWidgetMaterialDrawsWithItsShaderAndTheValuesItsCallbackSets) {
    auto atlas = whiteAtlas();
    auto source = Material::find("FlowLight");
    ASSERT_TRUE(source && source->shader());
    auto material = std::make_shared<Material>(*source);
    auto& p = panel("P", 0);
    auto& clip = *p.getComponent<UIPanel>();
    clip.setClipping(UIClipping::SoftClip);
    clip.setBaseClipRegion({0, 0, 64, 32});
    clip.setClipSoftness({0, 0});
    auto& o = engine.createObject("Lit", &p);
    auto& s = o.addComponent<UISprite>();
    s.setAtlas(atlas);
    s.setSpriteName("white");
    s.setDimensions(64, 64);
    s.setColor({1, 0, 0, 1});
    s.setMaterial(material);
    float offset = -1; // the band starts off the picture
    // The offset is captured by reference, so a later frame picks up a new value without touching
    // the widget.
    auto handle = s.onRender.subscribe([&](Material& m) {
        m.setFloat("_IsOpenFlowLight", 1);
        m.setFloat("_FlowLightOffset", offset);
    });
    UIRenderer renderer(engine);
    auto frame = [&] {
        engine.step(kDt);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.drawOverlay(64, 64);
        glFinish();
    };
    frame();
    EXPECT_EQ(renderer.lastDrawCalls(), 1);
    EXPECT_EQ(pixel(32, 32), Color32(255, 0, 0, 255)) << "no band yet: the sprite's own colour";
    offset = 0.65f; // the band's centre line crosses the middle of the picture
    frame();
    const Color32 lit = pixel(32, 32);
    EXPECT_EQ(lit.r, 255);
    // The sprite's colour has no green, so what is measured here comes from the band.
    EXPECT_GT(lit.g, 100) << "the band of light brightens the sprite";
    EXPECT_EQ(pixel(32, 60), Color32(0, 0, 0, 255)) << "the clip region holds for a material too";
    // The callback refers to the local offset, while the sprite belongs to the fixture's engine
    // and lives on past this body.
    s.onRender.unsubscribe(handle);
    renderer.releaseDeviceObjects();
}

// The challenge heads burn away through the dissolve material as "_CutOff" rises.
TEST_F(GlOverlayTest, TheDissolveMaterialBurnsThePictureAwayAsItsCutOffRises) {
    auto atlas = whiteAtlas();
    auto source = Material::find("ChallengeMelt");
    ASSERT_TRUE(source && source->shader());
    auto material = std::make_shared<Material>(*source);
    auto& o = engine.createObject("Head", &panel("P", 0));
    auto& s = o.addComponent<UISprite>();
    s.setAtlas(atlas);
    s.setSpriteName("white");
    s.setDimensions(64, 64);
    s.setMaterial(material);
    UIRenderer renderer(engine);
    auto litPixels = [&](float cutOff) {
        material->setFloat("_CutOff", cutOff);
        engine.step(kDt);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.drawOverlay(64, 64);
        glFinish();
        std::vector<unsigned char> rgba(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int lit = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            // The picture is white on a black clear, so a red byte above zero means that it still
            // covers the pixel.
            lit += rgba[i] > 0 ? 1 : 0;
        }
        return lit;
    };
    EXPECT_EQ(litPixels(0), 64 * 64) << "whole before it melts";
    const int half = litPixels(0.5f);
    // Between 512 and 3584 of 4096 pixels: wide bounds that show partial burning without fixing
    // its pattern.
    EXPECT_GT(half, 64 * 8);
    EXPECT_LT(half, 64 * 56) << "part burnt away half-way";
    EXPECT_EQ(litPixels(1), 0) << "gone at the end";
    renderer.releaseDeviceObjects();
}

} // namespace
