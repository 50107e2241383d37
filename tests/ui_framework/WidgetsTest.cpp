/*
 * Checks the interface widgets one by one, down to single vertices, colours and pixels. The
 * fixture offers a panel and helpers that make a label with a fixed font, a small atlas with known
 * colours and a sprite on it, so most expected values can be worked out by hand. Grey textures
 * live in a manager shared by the whole process, which is why the fixture empties it before and
 * after each test. Widgets that redraw on a frame are stepped before their geometry is read, while
 * others are called directly.
 */
#include "ScreenFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFixedFont.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/ui_framework/KivoLabelExtend.h"
#include "game/ui_framework/NumberSpriteNew.h"
#include "game/ui_framework/TwoGradientToTextureNew.h"
#include "game/ui_framework/UIDragNew.h"
#include "game/ui_framework/UIGrayTextureManager.h"
#include "game/ui_framework/UISpriteGray.h"
#include "game/ui_framework/UISpriteShadowHelper.h"
#include "game/ui_framework/UITextShadowHelper.h"

#include <gtest/gtest.h>

namespace {

using engine::Color32;

struct WidgetsTest : ScreenFixture {
    WidgetsTest() {
        UIGrayTextureManager::instance().reset();
        panelObject = &engine.createObject("Panel", root);
        panelObject->addComponent<engine::UIPanel>();
    }
    ~WidgetsTest() override { UIGrayTextureManager::instance().reset(); }

    engine::UILabel& makeLabel(const std::string& text) {
        auto& o = engine.createObject("Label", panelObject);
        auto& l = o.addComponent<engine::UILabel>();
        // A fixed font gives glyphs of known proportions, so the geometry does not depend on a
        // real font's outlines.
        l.setFont(std::make_shared<engine::UIFixedFont>("Test", 0.5f, 0.8f, 1.0f));
        l.setFontSize(20);
        l.setDimensions(400, 40);
        l.setText(text);
        return l;
    }
    static std::shared_ptr<engine::UIAtlas> atlas() {
        // "red" is pure red, "half" lies partly outside the pixels (it cannot be read).
        auto a = engine::UIAtlas::fromJson("GreyTest", nlohmann::ordered_json::parse(R"({
            "width": 32, "height": 32,
            "sprites": [{"name": "red", "rect": [0, 0, 8, 8], "shapes": [{"type": "rect", "color": "#ff0000"}]}]})"));
        // The rectangle ends at 28 + 8 = 36 in both directions, past the 32-pixel edge of the
        // image.
        a->addSprite({"half", 28, 28, 8, 8});
        return a;
    }
    engine::UISprite& makeSprite(const std::shared_ptr<engine::UIAtlas>& a, const std::string& name) {
        auto& o = engine.createObject("Icon", panelObject);
        auto& s = o.addComponent<engine::UISprite>();
        s.setAtlas(a);
        s.setSpriteName(name);
        // The same size as the sprites' rectangles in the test atlas, so a grey copy is expected
        // to be 8 wide too.
        s.setDimensions(8, 8);
        return s;
    }
    engine::GameObject* panelObject = nullptr;
};

// The extension replaces the label's geometry with layers, and the order matters because later
// quads are drawn over earlier ones: first the outline copies of each glyph, then the text itself.
// With two glyphs that is 2 * 4 * 4 = 32 outline vertices and 8 for the text.
TEST_F(WidgetsTest, LabelExtendDrawsFourOutlineCopiesPerGlyphThenTheGradedText) {
    auto& label = makeLabel("AB");
    label.setGradient(engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1));
    label.setEffectColor(engine::Color(0, 1, 0, 1));
    label.setEffectDistance({2, 3});
    // A copy and not a reference, because the label's geometry is rebuilt once the extension is
    // added and these plain positions are what the layers are measured against.
    const std::vector<glm::vec3> plain = label.geometry().verts;
    ASSERT_EQ(plain.size(), 8u);
    auto& extend = label.gameObject().addComponent<KivoLabelExtend>();
    EXPECT_EQ(extend.leftColor, engine::Color(1, 0, 0, 1)) << "colours come from the label";
    engine.step(kDt);
    const auto& g = label.geometry();
    ASSERT_EQ(g.size(), 40u) << "8 outline quads, then the 2 glyph quads";
    // The corner each outline copy is shifted to, in the order the copies are written. The effect
    // distance scales them, so the first copy moves by (-2, -3).
    const glm::vec2 signs[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (std::size_t glyph = 0; glyph < 2; ++glyph) {
        for (std::size_t copy = 0; copy < 4; ++copy) {
            for (std::size_t v = 0; v < 4; ++v) {
                // Sixteen vertices per glyph and four per copy: glyph 1, copy 2, vertex 3 is 16 +
                // 8 + 3 = 27.
                const std::size_t i = glyph * 16 + copy * 4 + v;
                const glm::vec3& p = plain[glyph * 4 + v];
                EXPECT_FLOAT_EQ(g.verts[i].x, p.x + signs[copy].x * 2);
                EXPECT_FLOAT_EQ(g.verts[i].y, p.y + signs[copy].y * 3);
                EXPECT_EQ(g.cols[i], Color32(0, 255, 0, 255));
            }
        }
    }
    // The text layer runs from red at its left edge to blue at its right edge.
    EXPECT_EQ(g.cols[32], Color32(255, 0, 0, 255));
    // Vertex 38 is 32 + 4 + 2, the third corner of the second glyph, which lies on the right edge
    // of the text.
    EXPECT_EQ(g.cols[38], Color32(0, 0, 255, 255));
    EXPECT_FLOAT_EQ(g.verts[32].x, plain[0].x);

    // Disabled: the label draws its own text again.
    extend.setEnabled(false);
    // No step is made here: asking for the geometry right after disabling must already give the
    // plain two quads.
    EXPECT_EQ(label.geometry().size(), 8u);
}

// An offset of 0.5 squeezes the whole colour change into the left half of the text, so every
// vertex from the middle on carries the right colour unblended. Its alpha of 0.5 is 127.5 in bytes
// and comes out as 128.
TEST_F(WidgetsTest, LabelGradientOffsetAndEmptyExtents) {
    auto& label = makeLabel("AAAA");
    auto& extend = label.gameObject().addComponent<KivoLabelExtend>();
    extend.outlineEnabled = false;
    extend.leftColor = engine::Color(1, 1, 1, 1);
    extend.rightColor = engine::Color(0, 0, 0, 0.5f);
    extend.gradientOffset = 0.5f;
    // The settings above are plain fields, so the rebuild is asked for by hand after they are
    // changed.
    extend.MarkForRebuild();
    engine.step(kDt);
    const auto& g = label.geometry();
    ASSERT_EQ(g.size(), 16u);
    float maxX = g.verts[0].x;
    for (const auto& v : g.verts) {
        maxX = std::max(maxX, v.x);
    }
    // The first vertex belongs to the first glyph's left side, so it serves as the left edge
    // without a search.
    const float minX = g.verts[0].x;
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g.verts[i].x >= (minX + maxX) / 2) {
            EXPECT_EQ(g.cols[i], Color32(0, 0, 0, 128)) << "the right half is exactly the right colour";
        }
    }
    // A zero-width extent keeps the label's colours.
    std::vector<glm::vec3> verts{{5, 0, 0}, {5, 1, 0}};
    std::vector<Color32> cols{{1, 2, 3, 4}, {1, 2, 3, 4}};
    // Both vertices are at x = 5, so there is no width along which to place a colour, and the call
    // has to leave the colours as they were.
    extend.ApplyGradient(verts, cols, 0, 2);
    EXPECT_EQ(cols[0], Color32(1, 2, 3, 4));
}

// Two components that grey the same sprite share one texture, and the manager counts its holders.
// Turning grey on twice in one component must not count twice, and the entry goes only with the
// last holder. Pure red gives 0.299 * 255 = 76.2, stored as 76 in all three colour channels.
TEST_F(WidgetsTest, GreySpritesShareOneCountedTexture) {
    auto a = atlas();
    // The copy samples as a lone picture whatever the atlas it came from does.
    a->image()->filter = engine::FilterMode::Point;
    a->image()->wrap = engine::TextureWrap::Repeat;
    auto& first = makeSprite(a, "red");
    auto& second = makeSprite(a, "red");
    auto& grayFirst = first.gameObject().addComponent<UISpriteGray>();
    auto& graySecond = second.gameObject().addComponent<UISpriteGray>();
    grayFirst.EnableGray(true);
    grayFirst.EnableGray(true); // once made, only the sprite is disabled again
    graySecond.EnableGray(true);
    // A reference to the manager's own entries, so the checks further down see the counts as they
    // change.
    auto& entries = UIGrayTextureManager::instance().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->second.References, 2);
    ASSERT_TRUE(grayFirst.grayTexture);
    EXPECT_EQ(grayFirst.grayTexture->texture(), graySecond.grayTexture->texture());
    // The grey picture is an object of its own, named after the sprite's object with "_Gray"
    // added; the sprite itself is disabled meanwhile.
    EXPECT_EQ(grayFirst.grayTexture->gameObject().name(), "Icon_Gray");
    EXPECT_EQ(grayFirst.grayTexture->width(), 8);
    EXPECT_FALSE(first.enabled());
    // Red becomes 0.299 grey; alpha stays.
    EXPECT_EQ(grayFirst.grayTexture->texture()->pixel(3, 3), Color32(76, 76, 76, 255));
    EXPECT_EQ(grayFirst.grayTexture->texture()->filter, engine::FilterMode::Bilinear);
    EXPECT_EQ(grayFirst.grayTexture->texture()->wrap, engine::TextureWrap::Clamp);

    // The holders let go one at a time: the count falls to 1 and the entry stays for the first,
    // then the second release removes it.
    graySecond.EnableGray(false);
    EXPECT_TRUE(second.enabled());
    EXPECT_EQ(entries.begin()->second.References, 1);
    grayFirst.EnableGray(false);
    EXPECT_TRUE(entries.empty());
}

TEST_F(WidgetsTest, GreyCopyOfUnreadablePixelsShowsNothingAndLogsEachTime) {
    auto a = atlas();
    auto& sprite = makeSprite(a, "half");
    auto& gray = sprite.gameObject().addComponent<UISpriteGray>();
    engine::LogCapture log;
    gray.EnableGray(true);
    ASSERT_TRUE(gray.grayTexture);
    // The grey widget is created even when the copy fails; it just has no texture to show.
    EXPECT_EQ(gray.grayTexture->texture(), nullptr);
    gray.EnableGray(false);
    // Switching off and on again makes a new attempt. A failed copy leaves no entry in the
    // manager, so the failure is not remembered and is logged a second time.
    gray.EnableGray(true);
    int failures = 0;
    for (const auto& line : log.lines()) {
        failures += line.text.find("拷贝纹理失败: ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(UIGrayTextureManager::instance().entries().empty());
}

TEST_F(WidgetsTest, GreyReleaseFollowsTheChosenMoment) {
    auto a = atlas();
    auto& o = engine.createObject("Locked", panelObject);
    // Inactive while it is put together, so that ShowOnInit is already set when the component is
    // first enabled.
    o.setActive(false);
    auto& s = o.addComponent<engine::UISprite>();
    s.setAtlas(a);
    s.setSpriteName("red");
    auto& gray = o.addComponent<UISpriteGray>();
    gray.ShowOnInit = true;
    o.setActive(true); // enabled: grey
    EXPECT_TRUE(gray.grayTexture);
    o.setActive(false); // disabled: released
    // The test leaves the release moment at the component's default, so this also fixes what that
    // default does when the object is disabled.
    EXPECT_FALSE(gray.grayTexture);
    EXPECT_TRUE(UIGrayTextureManager::instance().entries().empty());
}

TEST_F(WidgetsTest, LevelNumberShowsOneTwoOrThreeOverlappingDigits) {
    auto& o = engine.createObject("Level", panelObject);
    auto part = [&](const char* name) {
        auto& s = engine.createObject(name, &o).addComponent<engine::UISprite>();
        s.setAtlas("Main");
        s.setSpriteName("A_sz1");
        // Each part takes its sprite's natural size, so the positions below can be given in terms
        // of real digit widths.
        s.makePixelPerfect();
        return engine::Ref<engine::UISprite>(&s);
    };
    auto& number = o.addComponent<NumberSpriteNew>();
    number.x = part("X");
    number.num3 = part("N3");
    number.num2 = part("N2");
    number.num1 = part("N1");
    // The digits begin where the leading "x" sprite ends, so its width is the starting point of
    // every position checked here.
    const int lead = number.x->width();
    ASSERT_GT(lead, 0) << "the shipped atlas has the digit sprites";

    // A single digit uses num1 alone, placed straight after the lead; the higher places are
    // disabled and not shown as zeros.
    number.SetLevelNumber(7);
    EXPECT_EQ(number.num1->spriteName(), "A_sz7");
    EXPECT_FALSE(number.num2->enabled());
    EXPECT_FALSE(number.num3->enabled());
    EXPECT_FLOAT_EQ(number.num1->transform().localPosition().x, static_cast<float>(lead));

    // The tens digit comes first, so the units digit moves right by its width. The two do not
    // overlap.
    number.SetLevelNumber(42);
    EXPECT_TRUE(number.num2->enabled());
    EXPECT_EQ(number.num2->spriteName(), "A_sz4");
    EXPECT_FLOAT_EQ(number.num1->transform().localPosition().x,
                    static_cast<float>(lead + number.num2->width()));

    // Three digits are pushed together: the hundreds digit starts 10 units early and the units
    // digit ends up 30 units left of where the plain widths would put it. The 0 in the middle must
    // be shown, unlike a missing higher place.
    number.SetLevelNumber(305);
    EXPECT_EQ(number.num3->spriteName(), "A_sz3");
    EXPECT_EQ(number.num2->spriteName(), "A_sz0");
    EXPECT_EQ(number.num1->spriteName(), "A_sz5");
    EXPECT_FLOAT_EQ(number.num3->transform().localPosition().x, static_cast<float>(lead - 10));
    EXPECT_FLOAT_EQ(number.num1->transform().localPosition().x,
                    static_cast<float>(lead + number.num2->width() + number.num3->width() - 30));
}

// In the results 0 stands for positive y, 1 for negative y, 2 for negative x, 3 for positive x and
// 4 for a move too small for the sensitivity. Diagonals of equal parts are the delicate cases:
// both with positive y give 0, while (30, -30) gives 3 and (-30, -30) gives 1.
TEST_F(WidgetsTest, DragGivesOneSwipeByTheDirectionRule) {
    auto& drag = engine.createObject("Drag", panelObject).addComponent<UIDragNew>();
    drag.sensitivity = 20;
    const struct {
        glm::vec2 move;
        int direction;
    } cases[] = {{{30, 30}, 0}, {{30, -30}, 3}, {{-30, -30}, 1}, {{-30, 30}, 0}, {{10, 5}, 4}, {{-40, 0}, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(drag.AnalysisDirction(c.move), c.direction) << c.move.x << "," << c.move.y;
    }
    std::vector<int> swipes;
    drag.onHandleDir = [&](int d) { swipes.push_back(d); };
    drag.onDragStart();
    drag.onDrag({5, 0});
    drag.onDrag({20, 0}); // 25 to the right: one swipe
    // The swipe has already been reported, so further movement in the same drag must add nothing,
    // however long it is.
    drag.onDrag({100, 0});
    drag.onDragEnd();
    EXPECT_EQ(swipes, std::vector<int>{3});
}

TEST_F(WidgetsTest, ShadowHelpersFollowTheFrontAndRefuseThemselves) {
    auto& front = engine.createObject("Title", panelObject);
    auto& frontLabel = front.addComponent<engine::UILabel>();
    frontLabel.setDepth(5);
    frontLabel.setText("Hi");
    front.transform().setLocalPosition({10, 20, 0});
    auto& shadowObject = engine.createObject("Copy", panelObject);
    auto& shadowLabel = shadowObject.addComponent<engine::UILabel>();
    auto& helper = front.addComponent<UITextShadowHelper>();
    helper.shadow = engine::Ref<engine::UILabel>(&shadowLabel);
    helper.shadowOffset = {2, -2, 0};
    // The shadow was assigned after the component had been added, so awake is called by hand to
    // run with it in place. It names the shadow's object after the front one.
    helper.awake();
    EXPECT_EQ(shadowObject.name(), "TitleShadow");
    helper.UpdateNow();
    // One below the front label's 5, so the shadow is drawn behind it. The position follows in the
    // same way: (10, 20) plus the offset (2, -2) gives (12, 18).
    EXPECT_EQ(shadowLabel.depth(), 4);
    EXPECT_EQ(shadowLabel.text(), "Hi");
    // The test sets no shadow colour, so this is the helper's default; it goes to the shadow's
    // text and also to the front label's effect.
    EXPECT_EQ(shadowLabel.color(), engine::Color(1, 0, 1, 1));
    EXPECT_EQ(frontLabel.effectColor(), engine::Color(1, 0, 1, 1));
    EXPECT_EQ(shadowObject.transform().localPosition(), glm::vec3(12, 18, 0));

    auto& lone = engine.createObject("Lone", panelObject);
    lone.addComponent<engine::UISprite>();
    auto& self = lone.addComponent<UISpriteShadowHelper>();
    // The sprite is made its own shadow, which the helper must refuse, since following itself
    // would shift it by the offset again and again.
    self.shadow = engine::Ref<engine::UISprite>(lone.getComponent<engine::UISprite>());
    engine::LogCapture log;
    engine.step(kDt);
    engine.step(kDt);
    int same = 0;
    for (const auto& line : log.lines()) {
        same += line.text.find("front and shadow label are the same!") != std::string::npos ? 1 : 0;
    }
    // Two frames but one message: the helper drops the reference when it refuses it, so the second
    // frame finds no shadow to complain about.
    EXPECT_EQ(same, 1);
    EXPECT_FALSE(self.shadow);
}

// Eight pixels split into two halves of four, each filled from its own gradient. Positions are
// divided by 3.5, so pixel 3 sits at 0.857 and not quite at the end: red is 255 * 0.143 = 36 and
// green 255 * 0.857 = 219.
TEST_F(WidgetsTest, TwoGradientsFillTheHalvesOfOneRow) {
    auto& o = engine.createObject("Gradient", panelObject);
    auto& g = o.addComponent<TwoGradientToTextureNew>();
    g.pixelWidth = 8;
    g.firstGradient.keys = {{0, engine::Color(1, 0, 0, 1)}, {1, engine::Color(0, 1, 0, 1)}};
    // With a single key the gradient has one colour throughout, so the second half is plain blue
    // up to the last pixel.
    g.secondGradient.keys = {{0, engine::Color(0, 0, 1, 1)}};
    auto texture = g.Initialize();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->pixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(texture->pixel(3, 0), Color32(36, 219, 0, 255)) << "3 / 3.5 along the first gradient";
    EXPECT_EQ(texture->pixel(7, 0), Color32(0, 0, 255, 255));
}

} // namespace
