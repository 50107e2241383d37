/*
 * Follows a sprite from atlas JSON to finished draw calls and checks the stages against numbers
 * worked out by hand. The fixture's atlas() paints a small two-picture atlas and sprite() hangs 40
 * by 40 widgets under a parent. Some tests read the geometry directly; those about batches,
 * clipping and alpha run engine.step() first, since that brings drawList() up to date. One test
 * compares batches kept between frames with a full refill.
 */
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteGeometry.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct DrawingTest : UiFixture {
    // Rects count rows from the top of the 64 by 32 image, while pixel() counts them from the
    // bottom. The box has a 4-pixel border for slicing; the dot's centre is at (36, 20) from the
    // top, so at row 31 - 20 = 11 for pixel().
    std::shared_ptr<UIAtlas> atlas() {
        auto a = UIAtlas::fromJson("T", nlohmann::ordered_json::parse(R"({
            "width": 64, "height": 32,
            "sprites": [
              {"name": "box", "rect": [0, 0, 16, 16], "border": [4, 4, 4, 4],
               "shapes": [{"type": "rect", "color": "#ff0000"}]},
              {"name": "dot", "rect": [32, 16, 8, 8], "shapes": [{"type": "circle", "color": "#00ff00"}]}
            ]})"));
        return a;
    }
    // The name serves both the object and the atlas picture. With the default pivot the quad
    // reaches 20 units each way from its position, which the vertex numbers below depend on.
    UISprite& sprite(GameObject& parent, const std::shared_ptr<UIAtlas>& a, const char* name, glm::vec2 at,
                     int depth) {
        auto& o = engine.createObject(name, &parent);
        o.transform().setLocalPosition({at, 0});
        auto& s = o.addComponent<UISprite>();
        s.setAtlas(a);
        s.setSpriteName(name);
        s.setDimensions(40, 40);
        s.setDepth(depth);
        return s;
    }
};

TEST_F(DrawingTest, AtlasSpritesHaveTopBasedRectsAndPaintedPixels) {
    auto a = atlas();
    const UISpriteData* box = a->sprite("box");
    ASSERT_NE(box, nullptr);
    // Sixteen of 64 columns give u from 0 to 0.25; the top sixteen of 32 rows give v from 0.5 to
    // 1, since v grows upwards.
    EXPECT_EQ(a->uv(*box), glm::vec4(0, 0.5f, 0.25f, 1)) << "the top-left sprite lies in the top rows";
    EXPECT_EQ(a->image()->pixel(8, 31 - 8), Color32(255, 0, 0, 255));
    EXPECT_EQ(a->image()->pixel(36, 11), Color32(0, 255, 0, 255)) << "circle centre";
    EXPECT_EQ(a->image()->pixel(32, 15).a, 0) << "circle corner stays clear";
    EXPECT_EQ(a->sprite("missing"), nullptr);
}

TEST_F(DrawingTest, BadAtlasContentIsRefusedWithAMessage) {
    LogCapture log;
    EXPECT_EQ(UIAtlas::fromJson("Bad", nlohmann::ordered_json::parse(R"({"width": "wide"})")), nullptr);
    EXPECT_TRUE(log.contains("UIAtlas Bad"));
    auto a = UIAtlas::fromJson("Odd", nlohmann::ordered_json::parse(R"({"width": 100000, "height": 16,
        "sprites": [{"name": "far", "rect": [500, 500, 8, 8], "shapes": [{"type": "rect"}]}, {"rect": [0, 0, 4, 4]}]})"));
    ASSERT_NE(a, nullptr) << "an impossible size leaves an empty image; sprites outside it paint nothing";
    EXPECT_EQ(a->sprites().size(), 1u) << "the sprite without a name is skipped";
    auto& p = panel("P", 0);
    auto& s = sprite(p, a, "nothing-by-this-name", {0, 0}, 0);
    EXPECT_TRUE(s.geometry().empty());
}

TEST_F(DrawingTest, SpriteTypesFillTheirQuads) {
    auto& p = panel("P", 0);
    auto a = atlas();
    auto& s = sprite(p, a, "box", {0, 0}, 0);
    EXPECT_EQ(s.geometry().size(), 4u);
    s.setType(UISpriteType::Sliced);
    // Nine quads of four vertices make 36. The second quad is the bottom middle one, so its first
    // vertex lies at x = -20 + 4 = -16.
    EXPECT_EQ(s.geometry().size(), 36u);
    EXPECT_EQ(s.geometry().verts[4], glm::vec3(-16, -20, 0))
        << "the bottom edge starts after the 4-unit corner";
    s.setType(UISpriteType::Filled);
    s.setFillAmount(0.25f);
    ASSERT_EQ(s.geometry().size(), 4u);
    // A quarter of 40 units is 10, so the right edge stands at -20 + 10 = -10; vertex 2 is the
    // top-right corner.
    EXPECT_EQ(s.geometry().verts[2], glm::vec3(-10, 20, 0));
    s.setFillDirection(UIFillDirection::Radial360);
    EXPECT_EQ(s.geometry().size(), 8u) << "a quarter turn is two eighths";
    s.setFillAmount(0);
    EXPECT_TRUE(s.geometry().empty());
}

TEST_F(DrawingTest, BatchesFollowDepthAndImageAcrossPanels) {
    auto& back = panel("Back", 0);
    auto& front = panel("Front", 3);
    auto a = atlas();
    sprite(back, a, "box", {0, 0}, 0);
    sprite(back, a, "dot", {50, 0}, 1);
    label(back, "hi", 100, 30).setDepth(2);
    // This uses the same image as the first two sprites, but the label at depth 2 lies between.
    // Joining their batch would draw it beneath the label, so it needs its own. The front panel's
    // box gets a fourth, as batches do not span panels.
    sprite(back, a, "box", {0, 50}, 3);
    sprite(front, a, "box", {0, 0}, 0);
    engine.step(kDt);
    auto list = ui().drawList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->widgetCount, 2) << "both atlas sprites before the label";
    EXPECT_EQ(list[1]->image, &font->image());
    EXPECT_EQ(list[2]->widgetCount, 1);
    EXPECT_EQ(list[3]->panel, front.getComponent<UIPanel>());
    EXPECT_EQ(list[0]->vertices.size(), 8u);

    engine.step(kDt);
    EXPECT_EQ(ui().rebuiltPanels(), 0) << "nothing changed since";
    front.getComponent<UIPanel>()->setAlpha(0.5f);
    engine.step(kDt);
    EXPECT_EQ(ui().rebuiltPanels(), 1);
    // Half of 255 is 127.5, which rounds to 128.
    EXPECT_EQ(ui().drawList()[3]->vertices[0].color.a, 128) << "panel alpha reaches the vertices";
}

TEST_F(DrawingTest, ClippedPanelCullsWidgetsOutsideAndCarriesItsRect) {
    auto& view = panel("View", 0);
    auto& clip = *view.getComponent<UIPanel>();
    clip.setClipping(UIClipping::SoftClip);
    // Centre and size, not corners: 200 by 100 around the origin becomes the edges -100, -50, 100,
    // 50 in clipRect.
    clip.setBaseClipRegion({0, 0, 200, 100});
    clip.setClipSoftness({8, 4});
    auto a = atlas();
    sprite(view, a, "box", {0, 0}, 0);
    sprite(view, a, "box", {0, 300}, 1); // wholly outside
    engine.step(kDt);
    auto list = ui().drawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->widgetCount, 1);
    EXPECT_TRUE(list[0]->clipped);
    EXPECT_EQ(list[0]->clipRect, glm::vec4(-100, -50, 100, 50));
    EXPECT_EQ(list[0]->clipSoftness, glm::vec2(8, 4));
    clip.setClipOffset({0, 300}); // scroll down to the second sprite
    engine.step(kDt);
    list = ui().drawList();
    ASSERT_EQ(list.size(), 1u);
    // The window is now centred on y = 300, hence 250 to 350; the 40-high sprite there has its
    // bottom edge at 300 - 20 = 280.
    EXPECT_EQ(list[0]->clipRect, glm::vec4(-100, 250, 100, 350));
    EXPECT_FLOAT_EQ(list[0]->vertices[0].position.y, 280);
}

TEST_F(DrawingTest, AlphaIsInheritedThroughWidgetsAndPanels) {
    auto& p = panel("P", 0);
    p.getComponent<UIPanel>()->setAlpha(0.5f);
    auto& group = engine.createObject("Group", &p);
    auto& container = group.addComponent<UIWidget>();
    container.setAlpha(0.5f);
    auto a = atlas();
    auto& s = sprite(group, a, "box", {0, 0}, 0);
    // Panel 0.5 times container 0.5 times the sprite's own 1 gives 0.25; as a byte that is 63.75,
    // rounded to 64.
    EXPECT_FLOAT_EQ(s.finalAlpha(), 0.25f);
    engine.step(kDt);
    EXPECT_EQ(ui().drawList()[0]->vertices[0].color.a, 64);
    container.setAlpha(0);
    engine.step(kDt);
    EXPECT_TRUE(ui().drawList().empty()) << "invisible widgets are not drawn";
}

// What the panel keeps between frames (vertices rewritten in place, widgets whose move
// moved nothing) must draw exactly what refilling and rebatching everything draws.
TEST_F(DrawingTest, KeptBatchesMatchAFullRebuildAfterEachChange) {
    auto& p = panel("P", 0);
    auto& clip = *p.getComponent<UIPanel>();
    clip.setClipping(UIClipping::SoftClip);
    clip.setBaseClipRegion({0, 0, 600, 400});
    auto a = atlas();
    auto& first = sprite(p, a, "box", {0, 0}, 0);
    auto& score = label(p, "12", 200, 30);
    score.setDepth(1);
    auto& second = sprite(p, a, "box", {0, 60}, 2);
    auto& third = sprite(p, a, "dot", {0, 120}, 3);
    engine.step(kDt);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up: each starts from the state the one before it left, so their order
    // matters. Hiding the label, for example, removes what separates the first sprite from the
    // other two, and showing it again must split them.
    const Change changes[] = {
        {"text of the same length", [&] { score.setText("34"); }},
        {"longer text", [&] { score.setText("345"); }},
        {"a sprite moves",
         [&] {
             second.transform().setLocalPosition({10, 70, 0});
         }},
        {"the panel moves",
         [&] {
             p.transform().setLocalPosition({5, -5, 0});
         }},
        {"a colour",
         [&] {
             third.setColor({0.5f, 1, 1, 0.8f});
         }},
        {"the panel fades", [&] { clip.setAlpha(0.5f); }},
        {"a label hides, joining the sprites' batches", [&] { score.setAlpha(0); }},
        {"it shows again", [&] { score.setAlpha(1); }},
        {"a sprite leaves the clip region",
         [&] {
             first.transform().setLocalPosition({0, 900, 0});
         }},
        {"a sprite changes its picture", [&] { second.setSpriteName("dot"); }},
        {"a depth reorders", [&] { third.setDepth(-1); }},
    };
    // Copies the vertices out, because the draw list only points at its batches and the refresh
    // that follows refills them.
    auto snapshot = [&] {
        std::vector<std::vector<UIVertex>> out;
        for (const UIDrawCall* dc : ui().drawList()) {
            out.push_back(dc->vertices);
            // The batch's own fields, as one more vertex.
            glm::vec4 r = dc->clipRect;
            out.back().push_back(
                {glm::vec3(static_cast<float>(dc->widgetCount), r.x, r.y), {r.z, r.w}, Color32()});
        }
        return out;
    };
    // Compares bit for bit, with no tolerance; the separator makes a vertex that slipped into a
    // neighbouring batch show up as a difference.
    auto bytes = [](const std::vector<std::vector<UIVertex>>& s) {
        std::string b;
        for (const auto& v : s) {
            b.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(UIVertex));
            b += '|';
        }
        return b;
    };
    for (const Change& c : changes) {
        c.apply();
        engine.step(kDt);
        auto kept = snapshot();
        clip.refresh();
        EXPECT_EQ(bytes(kept), bytes(snapshot())) << c.what;
    }
    ASSERT_NE(second.drawCall(), nullptr);
    EXPECT_EQ(second.drawCall()->image, second.image()) << "the widget knows its batch";

    // Sets the position it already has: the setter runs, yet the step must not count this as a
    // rebuild.
    p.transform().setLocalPosition(p.transform().localPosition());
    engine.step(kDt);
    EXPECT_EQ(ui().rebuiltPanels(), 0) << "a move to where it was changes no vertex";
}

TEST_F(DrawingTest, WidgetMadeAtTheRootAndParentedLaterIsDrawnByItsNewPanel) {
    auto& p = panel("P", 0);
    auto& o = engine.createObject("Loose");
    auto& s = o.addComponent<UISprite>();
    s.setAtlas(atlas());
    s.setSpriteName("box");
    // No ancestor has a panel yet; the sprite must have found one by the step after it is given a
    // parent.
    EXPECT_EQ(s.panel(), nullptr);
    o.setParent(&p, false);
    engine.step(kDt);
    EXPECT_EQ(s.panel(), p.getComponent<UIPanel>());
    ASSERT_EQ(ui().drawList().size(), 1u);
}

TEST_F(DrawingTest, WorldCornersFollowPivotAndRootScale) {
    engine::Screen::setSize(360, 640); // half the design height: half a pixel per unit
    auto& p = panel("P", 0);
    auto& s = sprite(p, atlas(), "box", {100, 0}, 0);
    s.setPivot(UIPivot::BottomLeft);
    engine.step(kDt);
    auto c = s.worldCorners();
    // The sprite grows right and up from its pivot at x = 100, so it spans 100 to 140 units, which
    // is 50 to 70 pixels, and 0 to 20 pixels in height.
    EXPECT_EQ(c[0], glm::vec3(50, 0, 0));
    EXPECT_EQ(c[2], glm::vec3(70, 20, 0));
}

} // namespace
