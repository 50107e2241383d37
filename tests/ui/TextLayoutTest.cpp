#include "UiFixture.h"
#include "engine/ui/UITextLayout.h"
#include "engine/ui/UITextMarkup.h"
#include "engine/ui/UIUtf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Every character of the test font advances half the size; lines are the size apart.
struct LayoutTest : ::testing::Test {
    UIFixedFont font{"Test", 0.5f, 0.8f, 1.0f};
    // The returned settings point at this fixture's font, so they must not outlive the test.
    UITextSettings settings(float width, float height, UIOverflow overflow) {
        UITextSettings s;
        s.font = &font;
        s.fontSize = 20;
        s.width = width;
        s.height = height;
        s.overflow = overflow;
        return s;
    }
    static std::vector<std::string> lines(const UITextResult& r) {
        std::vector<std::string> out;
        for (auto& l : r.lines) {
            out.push_back(UIUtf8::encode(l));
        }
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(LayoutTest, WrapsAtSpacesBreaksLongWordsAndKeepsLineBreaks) {
    struct Case {
        const char* text;
        float width;
        Lines expected;
    } cases[] = {
        {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}}, // 7 characters are 70 units
        {"aaa bbb ccc", 65, {"aaa", "bbb", "ccc"}}, {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"one\ntwo", 500, {"one", "two"}},          {"one\n\nthree", 500, {"one", "", "three"}},
    };
    for (auto& c : cases) {
        // A height of 0 sets no limit, even when clamping: "one\n\nthree" keeps its three lines,
        // 60 units high, the empty one included.
        auto r = UITextLayout::layout(c.text, settings(c.width, 0, UIOverflow::ClampContent));
        EXPECT_EQ(lines(r), c.expected) << c.text;
        EXPECT_FLOAT_EQ(r.printedSize.y, 20.0f * static_cast<float>(c.expected.size())) << c.text;
    }
}

TEST_F(LayoutTest, GlyphQuadsSitOnExactPositions) {
    auto s = settings(200, 100, UIOverflow::ClampContent);
    s.spacingX = 2;
    s.spacingY = 4;
    auto r = UITextLayout::layout("ab\nc", s);
    // Each glyph is a quad of four vertices, starting at the bottom left and going on to top left,
    // top right and bottom right. Vertex 4 is therefore the second glyph's bottom left and vertex
    // 6 its top right.
    ASSERT_EQ(r.geometry.size(), 12u);
    // second glyph: x = 10 + 2 spacing; top line: glyph box from -20 to 0
    EXPECT_EQ(r.geometry.verts[4], glm::vec3(12, -20, 0));
    EXPECT_EQ(r.geometry.verts[6], glm::vec3(22, 0, 0));
    // second line starts 20 + 4 lower
    EXPECT_EQ(r.geometry.verts[8], glm::vec3(0, -44, 0));
    // Spacing counts between glyphs and lines, not after the last: 10 + 2 + 10 = 22 and 20 + 4 +
    // 20 = 44.
    EXPECT_EQ(r.printedSize, glm::vec2(22, 44));
}

TEST_F(LayoutTest, OverflowModes) {
    const char* text = "aaaa bbbb cccc dddd";
    // Shrink: at 60 wide the words take a line each (80 high) down to size 14; at 13 two
    // lines of 58.5 fit in 50.
    auto shrink = UITextLayout::layout(text, settings(60, 50, UIOverflow::ShrinkContent));
    EXPECT_EQ(shrink.fontSize, 13);
    EXPECT_EQ(shrink.lineCount, 2);
    EXPECT_FLOAT_EQ(shrink.printedSize.y, 26);
    // Two words with their space take 90 of the 100 units, and two lines take 40 of the 50.
    auto fits = UITextLayout::layout(text, settings(100, 50, UIOverflow::ShrinkContent));
    EXPECT_EQ(fits.fontSize, 20) << "no shrinking when the text fits";
    // Clamp: the lines that do not fit the height are dropped.
    auto clamp = UITextLayout::layout(text, settings(100, 50, UIOverflow::ClampContent));
    EXPECT_EQ(lines(clamp), (Lines{"aaaa bbbb", "cccc dddd"}));
    // Each word gets its own line at this width, and 50 units of height hold two lines of 20.
    auto clampLow = UITextLayout::layout(text, settings(60, 50, UIOverflow::ClampContent));
    EXPECT_EQ(lines(clampLow), (Lines{"aaaa", "bbbb"}));
    // Resize freely: one line as wide as the text.
    auto free = UITextLayout::layout(text, settings(100, 50, UIOverflow::ResizeFreely));
    EXPECT_EQ(free.lineCount, 1);
    // The text is 19 characters long, so 190 units; the width of 100 is ignored.
    EXPECT_FLOAT_EQ(free.printedSize.x, 190);
    // Resize height: wraps at the width, any number of lines.
    auto s = settings(60, 0, UIOverflow::ResizeHeight);
    auto height = UITextLayout::layout(text, s);
    EXPECT_EQ(height.lineCount, 4);
    EXPECT_FLOAT_EQ(height.printedSize.y, 80);
}

TEST_F(LayoutTest, SingleLineShowsBreaksAsSpacesAndClampsAtTheWidth) {
    auto s = settings(60, 100, UIOverflow::ClampContent);
    s.multiLine = false;
    auto r = UITextLayout::layout("ab\ncdefgh", s);
    // Six characters fit in 60 units. The text is cut in the middle of a word, as nothing may wrap
    // to a second line.
    EXPECT_EQ(lines(r), (Lines{"ab cde"}));
}

TEST_F(LayoutTest, ColourAndLinkMarkupCanBeSwitchedOff) {
    auto s = settings(400, 100, UIOverflow::ClampContent);
    s.color = Color32(10, 20, 30, 128);
    auto on = UITextLayout::layout("a[ff0000]b[-]c [url=shop]go[/url]", s);
    EXPECT_EQ(lines(on), (Lines{"abc go"}));
    // The space makes no quad but still advances, so "go" starts at the fifth place, x = 40, and
    // its link rectangle reaches to 60. Rectangles hold left, bottom, right and top.
    ASSERT_EQ(on.geometry.size(), 20u); // five visible glyphs
    EXPECT_EQ(on.geometry.cols[0], s.color);
    EXPECT_EQ(on.geometry.cols[4], Color32(255, 0, 0, 128)) << "tag colour, alpha times the label's";
    // The closing tag returns to the label's own colour, so "c" matches "a" again.
    EXPECT_EQ(on.geometry.cols[8], s.color);
    ASSERT_EQ(on.links.size(), 1u);
    EXPECT_EQ(on.links[0].url, "shop");
    ASSERT_EQ(on.links[0].rects.size(), 1u);
    EXPECT_EQ(on.links[0].rects[0], glm::vec4(40, -20, 60, 0));

    s.markup = false;
    auto off = UITextLayout::layout("a[ff0000]b[-]", s);
    EXPECT_EQ(lines(off), (Lines{"a[ff0000]b[-]"}));
    EXPECT_TRUE(off.links.empty());
    EXPECT_EQ(UITextMarkup::strip("[zz]x[ff00ff]y[-]"), "[zz]xy") << "unknown tags stay text";
}

TEST_F(LayoutTest, EffectsPutCopiesBeforeTheGlyphsAndGradientShadesTopToBottom) {
    auto s = settings(400, 100, UIOverflow::ClampContent);
    s.effect = UIEffect::Outline;
    s.effectDistance = {2, 3};
    s.effectColor = Color32(0, 0, 0, 255);
    s.gradient = true;
    s.gradientTop = Color32(255, 255, 255, 255);
    s.gradientBottom = Color32(0, 0, 0, 255);
    auto r = UITextLayout::layout("ab", s);
    // An outline makes four copies of each glyph, so two glyphs give 32 vertices of copies and 8
    // of their own. Copies come first so that the glyphs are drawn over them.
    ASSERT_EQ(r.geometry.size(), 40u); // 8 outline quads, then 2 glyphs
    EXPECT_EQ(r.glyphVertexStart, 32u);
    // The first copy is shifted by the effect distance to the lower left.
    EXPECT_EQ(r.geometry.verts[0], r.geometry.verts[32] + glm::vec3(-2, -3, 0));
    EXPECT_EQ(r.geometry.cols[0], Color32(0, 0, 0, 255));
    EXPECT_EQ(r.geometry.cols[32], Color32(0, 0, 0, 255)) << "bottom vertex";
    EXPECT_EQ(r.geometry.cols[33], Color32(255, 255, 255, 255)) << "top vertex";
}

TEST(Utf8Test, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(UIUtf8::decode("a\xC3\xA9\xE2\x82\xAC"), U"a\u00e9\u20ac");
    // A lead byte with nothing after it becomes one replacement character. A byte that can't start
    // a sequence is replaced alone, and decoding goes on with the next one.
    EXPECT_EQ(UIUtf8::decode("\xC3"), U"\ufffd");
    EXPECT_EQ(UIUtf8::decode("\xFFx"), U"\ufffdx");
    EXPECT_EQ(UIUtf8::encode(U"\u6e38\u620f"), "\xE6\xB8\xB8\xE6\x88\x8F");
}

using LabelTest = UiFixture;

TEST_F(LabelTest, LabelPlacesTextByPivotAndResizes) {
    auto& p = panel("P", 0);
    auto& l = label(p, "ab", 100, 40);
    l.setPivot(UIPivot::Center);
    const auto& g = l.geometry();
    ASSERT_EQ(g.size(), 8u);
    // The pivot puts the 100 x 40 rectangle around the origin, from -50 and from -20. A 20-high
    // line centred in it has its bottom at -10.
    EXPECT_EQ(g.verts[0], glm::vec3(-50, -10, 0)) << "centred vertically in the 40 high rectangle";
    l.setOverflow(UIOverflow::ResizeFreely);
    l.setText("abcd\nab");
    EXPECT_EQ(l.printedSize(), glm::vec2(40, 40));
    // Asking for the geometry lays out the new text, and the label's size then follows what was
    // printed: four characters by two lines.
    l.geometry();
    EXPECT_EQ(l.width(), 40);
    EXPECT_EQ(l.height(), 40);
}

TEST_F(LabelTest, PostFillListenerRewritesGeometryAndUrlIsFoundUnderAPoint) {
    auto& p = panel("P", 0);
    auto& l = label(p, "x [url=help]yy[/url]", 300, 40);
    int calls = 0;
    l.onPostFill.subscribe([&](UIWidget&, int offset, std::vector<glm::vec3>& v, std::vector<glm::vec2>&,
                               std::vector<Color32>& c) {
        ++calls;
        EXPECT_EQ(offset, 0);
        for (auto& col : c) {
            col = Color32(1, 2, 3, 4);
        }
        v.resize(v.size() + 1); // an uneven buffer is cut back to whole quads
    });
    const auto& g = l.geometry();
    EXPECT_EQ(calls, 1);
    // Three visible glyphs need 12 vertices. The listener leaves 13, and the odd one is dropped.
    EXPECT_EQ(g.size(), 12u);
    EXPECT_EQ(g.cols[0], Color32(1, 2, 3, 4));
    l.geometry();
    EXPECT_EQ(calls, 1) << "no refill while nothing changed";
    // "yy" covers x from 20 to 40 on the first line, so 25 is on the link and 5 is on the plain
    // "x".
    glm::vec3 world = l.transform().transformPoint({25, -10, 0});
    EXPECT_EQ(l.getUrlAtPosition(world), "help");
    EXPECT_EQ(l.getUrlAtPosition(l.transform().transformPoint({5, -10, 0})), "");
}

} // namespace
