// The widgets as a player sees them, drawn off-screen at a phone's upright size and at a
// desktop window's: the developer popup with its slider and typed fields, and a sampler of
// an outlined gradient label, a sprite beside its grey copy and a recycling list.
// Set RUNNER_SHOT_DIR to keep the pictures.
#include "ScreenFixture.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/fx/SceneEffectManager.h"
#include "game/ui_framework/KivoLabelExtend.h"
#include "game/ui_framework/ScrollCellPoolNew.h"
#include "game/ui_framework/ScrollViewRecycleTextNew.h"
#include "game/ui_framework/UIGrayTextureManager.h"
#include "game/ui_framework/UISpriteGray.h"
#include "support/OffscreenLook.h"

#include <cstdlib>

namespace {

// The size in pixels of the picture to draw; it is the parameter each test of the suite runs with.
struct Look {
    int width;
    int height;
};

class WidgetsLookTest : public ScreenFixture, public ::testing::WithParamInterface<Look> {
protected:
    // The drawing is set up here and not in a constructor so that GTEST_SKIP can work: it returns
    // from SetUp and keeps the test body from running. TearDown still runs after a skip, so the
    // grey textures are reset even though the line below is not reached.
    void SetUp() override {
        screen = std::make_unique<test_support::OffscreenLook>(engine, GetParam().width, GetParam().height,
                                                               engine::Color(0.2f, 0.45f, 0.3f));
        // A first render serves as the probe: where nothing can be drawn, the tests are skipped
        // and do not fail.
        if (!screen->render()) {
            GTEST_SKIP() << screen->error();
        }
        UIGrayTextureManager::instance().reset();
    }
    void TearDown() override {
        // The off-screen view was built on the fixture's engine, so it goes first, while the
        // engine still exists.
        screen.reset();
        UIGrayTextureManager::instance().reset();
    }
    // Lets 20 frames pass so that popups, labels and lists have settled, then takes the picture.
    // The result can be null, so callers assert on it before reading pixels.
    std::shared_ptr<engine::Texture> shot(const std::string& name) {
        engine.stepFrames(20, kDt);
        return screen->shot(name);
    }
    // A screen pixel for an interface point (1280 units tall, origin at the centre).
    glm::ivec2 at(glm::vec2 p) const {
        // Only the height sets the scale, so a wider picture shows more units sideways and does
        // not stretch. At 540x960 the scale is 0.75 and the point (0, -300) lands on pixel (270,
        // 255); at 1280x720 it is 0.5625 and the same point lands on (640, 191).
        const float scale = static_cast<float>(GetParam().height) / 1280.0f;
        return {static_cast<int>(static_cast<float>(GetParam().width) / 2 + p.x * scale),
                static_cast<int>(static_cast<float>(GetParam().height) / 2 + p.y * scale)};
    }
    engine::Color pixel(const engine::Texture& image, glm::vec2 p) const {
        glm::ivec2 s = at(p);
        return image.getPixel(s.x, s.y);
    }

    // Within this class the name hides the screen() call that other tests use to make a popup
    // screen.
    std::unique_ptr<test_support::OffscreenLook> screen;
};

TEST_P(WidgetsLookTest, TheDeveloperPopupShowsItsSliderAndFields) {
    SceneEffectManager::Instance().SetTimeOfDay(1); // full daylight: the slider at its right end
    controller->QueuePopup("GamingTestPopup");
    auto image = shot("gaming_test_popup");
    ASSERT_NE(image, nullptr);
    // The slider's filled bar (the day slider starts full) and the dark typed field.
    const engine::Color fill = pixel(*image, {0, -300});
    // Red and green are added so that the check does not hang on the exact hue. The colour handed
    // to OffscreenLook sums to only 0.65, so an empty spot showing it would fail.
    EXPECT_GT(fill.g + fill.r, 0.8f) << "the filled bar";
    const engine::Color field = pixel(*image, {20, -140});
    EXPECT_LT(field.r, 0.35f) << "the dark field behind the lane-change value";
}

TEST_P(WidgetsLookTest, OutlinedLabelGreySpriteAndRecyclingList) {
    auto& sampler = engine.createObject("Sampler", root);
    sampler.addComponent<engine::UIPanel>().setDepth(10);
    auto& title = engine.createObject("Title", &sampler);
    title.transform().setLocalPosition({0, 420, 0});
    auto& label = title.addComponent<engine::UILabel>();
    label.setFontSize(72);
    label.setDimensions(640, 100);
    label.setAlignment(engine::UIAlignment::Center);
    label.setText("LEVEL UP");
    label.setGradient(engine::Color(1, 0.9f, 0.2f, 1), engine::Color(1, 0.35f, 0.1f, 1));
    label.setEffectColor(engine::Color(0.25f, 0.1f, 0, 1));
    label.setEffectDistance({3, 3});
    // Added after the gradient, effect colour and distance are set, because the extension takes
    // its colours from the label.
    title.addComponent<KivoLabelExtend>();

    // The same sprite twice, 120 units either side of the middle and 160 wide, so there is a gap
    // of 80 between them. Only the second is turned grey, which leaves the first as the picture to
    // compare with.
    for (int i = 0; i < 2; ++i) {
        auto& icon = engine.createObject(i == 0 ? "Coin" : "LockedCoin", &sampler);
        icon.transform().setLocalPosition({i == 0 ? -120.0f : 120.0f, 220, 0});
        auto& sprite = icon.addComponent<engine::UISprite>();
        sprite.setAtlas("Main");
        sprite.setSpriteName("jinbi");
        sprite.setDimensions(160, 160);
        if (i == 1) {
            icon.addComponent<UISpriteGray>().EnableGray(true);
        }
    }

    auto& list = engine.createObject("List", &sampler);
    // The list stays inactive while it is put together, so that it does not start before its cell
    // size, count and pool are set. It is switched on again once the pool is ready.
    list.setActive(false);
    list.transform().setLocalPosition({0, 60, 0});
    auto& listPanel = list.addComponent<engine::UIPanel>();
    listPanel.setDepth(11);
    listPanel.setClipping(engine::UIClipping::SoftClip);
    // The region is centred 200 below the list, which itself sits at 60, so its middle is at -140,
    // the same as the background's. At 460 by 500 it leaves a border of 10 units inside the 480 by
    // 520 background.
    listPanel.setBaseClipRegion({0, -200, 460, 500});
    auto& bg = engine.createObject("Bg", &sampler);
    bg.transform().setLocalPosition({0, -140, 0});
    auto& bgSprite = bg.addComponent<engine::UISprite>();
    bgSprite.setAtlas("Main");
    bgSprite.setSpriteName("panel_dark");
    bgSprite.setType(engine::UISpriteType::Sliced);
    bgSprite.setDimensions(480, 520);
    auto& scroll = list.addComponent<ScrollViewRecycleTextNew>();
    scroll.movement = engine::UIScrollMovement::Vertical;
    scroll.maxCellCount = 8;
    scroll.cellHeight = 100;
    auto& poolObject = engine.createObject("Cells", &sampler);
    auto& cell = engine.createObject("Cell", &poolObject);
    auto& cellSprite = cell.addComponent<engine::UISprite>();
    cellSprite.setAtlas("Main");
    cellSprite.setSpriteName("button_blue");
    cellSprite.setType(engine::UISpriteType::Sliced);
    cellSprite.setDimensions(420, 86);
    auto& cellLabel = engine.createObject("Text", &cell).addComponent<engine::UILabel>();
    cellLabel.setFontSize(36);
    cellLabel.setDimensions(400, 60);
    cellLabel.setAlignment(engine::UIAlignment::Center);
    cellLabel.setDepth(2);
    // The cell is the pattern the pool copies, so it is hidden and does not appear as a row of its
    // own.
    cell.setActive(false);
    auto& pool = poolObject.addComponent<ScrollCellPoolNew>();
    pool.origGo = engine::Ref<engine::GameObject>(&cell);
    // As many as the list's maxCellCount. A window of 500 units can touch six rows of 100 when
    // scrolled part-way, so eight cells cover it.
    pool.max = 8;
    scroll.cellPool = engine::Ref<ScrollCellPoolNew>(&pool);
    list.setActive(true);
    engine.step(kDt);
    std::vector<std::string> items;
    for (int i = 0; i < 10000; ++i) {
        items.push_back("Row " + std::to_string(i + 1));
    }
    scroll.SetItems(items);
    // One jump past 4321 whole rows and 30 units into the next, so the picture shows rows from
    // deep in the list with the edge ones cut by the clip.
    scroll.moveRelative({0, 100.0f * 4321 + 30, 0});

    auto image = shot("widgets");
    ASSERT_NE(image, nullptr);
    const engine::Color coin = pixel(*image, {-120, 220});
    const engine::Color grey = pixel(*image, {120, 220});
    EXPECT_GT(coin.r - coin.b, 0.2f) << "the coin is golden";
    // Grey means equal channels, so red and blue are compared with each other; how bright the copy
    // is does not matter.
    EXPECT_NEAR(grey.r, grey.b, 0.02f) << "its copy is grey";
    // Ten thousand rows and a long jump must not make the pool grow beyond its eight cells.
    EXPECT_EQ(pool.recycleItems.size(), 8u);
}

// An image of two pixels, black and white, stretched wide: its point filter keeps the
// halves hard, its bilinear filter blends them, as the image (not the renderer) says.
TEST_P(WidgetsLookTest, AnImageIsSampledAsItsFilterSays) {
    auto& panel = engine.createObject("Sampler", root);
    panel.addComponent<engine::UIPanel>().setDepth(10);
    std::shared_ptr<engine::UIImage> images[2];
    for (int i = 0; i < 2; ++i) {
        images[i] = std::make_shared<engine::UIImage>(i == 0 ? "Hard" : "Soft", 2, 1);
        images[i]->setPixel(0, 0, engine::Color32(0, 0, 0, 255));
        images[i]->setPixel(1, 0, engine::Color32(255, 255, 255, 255));
        images[i]->filter = i == 0 ? engine::FilterMode::Point : engine::FilterMode::Bilinear;
        // Pixels and filter are both set before apply is called, so the image is handed over
        // complete.
        images[i]->apply();
        auto& o = engine.createObject(images[i]->name(), &panel);
        o.transform().setLocalPosition({0, i == 0 ? 200.0f : -200.0f, 0});
        auto& widget = o.addComponent<engine::UITexture>();
        widget.setTexture(images[i]);
        // Each of the two pixels is stretched to 200 units, which puts the seam at x = 0 and the
        // pixel centres at -100 and 100.
        widget.setDimensions(400, 100);
    }
    auto image = shot("sampling");
    ASSERT_NE(image, nullptr);
    // 40 units left of the middle: inside the black half, a fifth of the way from the seam.
    EXPECT_LT(pixel(*image, {-40, 200}).r, 0.05f) << "point: still black";
    // Between the centres the blend runs evenly, so at -40 it is (100 - 40) / 200 = 0.3 of the way
    // to white. The bounds of 0.15 and 0.6 leave room on both sides for rounding and colour
    // handling.
    const float soft = pixel(*image, {-40, -200}).r;
    EXPECT_GT(soft, 0.15f) << "bilinear: blended towards white";
    EXPECT_LT(soft, 0.6f);
}

// Runs every test of the suite once upright and once wide. The sizes become the test names, as in
// 540x960; the test library takes only letters, digits and underscores there, hence the plain "x"
// as separator.
INSTANTIATE_TEST_SUITE_P(Sizes, WidgetsLookTest, ::testing::Values(Look{540, 960}, Look{1280, 720}),
                         [](const ::testing::TestParamInfo<Look>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace
