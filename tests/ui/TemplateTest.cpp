/*
 * Builds a popup from JSON and uses it like a screen would: instantiate it under the interface
 * root, let its entry tween finish, inspect its text and draw list, then click its button. A
 * second test asks the TrueType font for glyphs directly and looks at the pixels behind them. The
 * label and that test use the font named "Main", not the fixture's fixed-width one.
 */
#include "engine/core/Template.h"

#include "UiFixture.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A popup as the screens author them: panel, sliced background, label in the game's font,
// a button and its entry tween, all from data.
const char* kPopup = R"({
  "name": "ConfirmPopup",
  "components": [{"type": "UIPanel", "depth": 20},
                 {"type": "TweenScale", "from": [0.5, 0.5, 1], "to": [1, 1, 1], "duration": 0.25, "method": 2}],
  "children": [
    {"name": "Bg", "components": [{"type": "UISprite", "atlas": "Main", "spriteName": "panel", "spriteType": 1,
                                   "width": 500, "height": 300, "depth": 0}]},
    {"name": "Title", "position": [0, 100, 0],
     "components": [{"type": "UILabel", "font": "Main", "fontSize": 32, "text": "[ffd84a]Sure?[-]\nReally",
                     "width": 400, "height": 100, "overflow": 0, "alignment": 1, "depth": 5,
                     "effectStyle": 2, "effectColor": "#000000"}]},
    {"name": "Ok", "position": [0, -80, 0],
     "components": [{"type": "UISprite", "spriteName": "button_green", "spriteType": 1, "width": 200, "height": 70, "depth": 1},
                    {"type": "UIHitRect", "size": [200, 70, 0]},
                    {"type": "UIButton"}]}
  ]
})";

using TemplateTest = UiFixture;

TEST_F(TemplateTest, PopupLoadsFromJsonDrawsAndAnswersClicks) {
    Template t("Prefabs/popups/ConfirmPopup", nlohmann::ordered_json::parse(kPopup));
    GameObject* popup = engine.instantiate(t, root);
    ASSERT_NE(popup, nullptr);
    auto* title = popup->findChild("Title")->getComponent<UILabel>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->alignment(), UIAlignment::Center);
    auto* ok = popup->findChild("Ok")->getComponent<UIButton>();
    int clicks = 0;
    ok->clicked.subscribe([&] { ++clicks; });
    auto* tween = popup->getComponent<TweenScale>();
    ASSERT_NE(tween, nullptr);
    // Twenty frames are 0.33 s, longer than the tween's 0.25 s, so sizes and clicks below are
    // checked at full scale.
    engine.stepFrames(20, kDt);
    EXPECT_EQ(popup->transform().localScale(), glm::vec3(1)) << "the entry tween ran";

    EXPECT_EQ(title->lines().size(), 2u);
    glm::vec2 printed = title->printedSize();
    EXPECT_GT(printed.x, 40.0f);
    // The break in the text gives two lines of font size 32, so 64 units high.
    EXPECT_FLOAT_EQ(printed.y, 64.0f);
    ASSERT_NE(title->font(), nullptr);
    // Five quads a glyph (four outline copies and the glyph itself) of four vertices each come to
    // 100 vertices for five glyphs. This is a lower bound, as the two lines hold eleven visible
    // glyphs.
    EXPECT_GT(title->geometry().size(), 5u * 4u * 5u - 1) << "outline copies and glyphs";
    auto list = ui().drawList();
    // Draws follow depth inside the panel, and the label needs its own because it samples the
    // font's image.
    ASSERT_EQ(list.size(), 2u) << "both sprites (depths 0, 1), then the label (5)";
    EXPECT_EQ(list[0]->panelDepth, 20);
    EXPECT_EQ(list[1]->image, &title->font()->image());

    // The button spans -100 to 100 across and -115 to -45 in height, so a point 10 off its centre
    // still hits.
    tap({10, -80});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TemplateTest, TrueTypeGlyphsArePreparedPerSizeAndStyle) {
    auto f = UIFont::find("Main");
    ASSERT_NE(f, nullptr);
    UIGlyph small, big, bold;
    ASSERT_TRUE(f->glyph(U'W', 12, FontStyle::Normal, small));
    ASSERT_TRUE(f->glyph(U'W', 48, FontStyle::Normal, big));
    ASSERT_TRUE(f->glyph(U'W', 48, FontStyle::Bold, bold));
    EXPECT_TRUE(big.visible);
    // Size 48 is four times size 12; the tolerance leaves room for rounded advances.
    EXPECT_NEAR(big.advance / small.advance, 4.0f, 0.2f);
    EXPECT_GT(bold.advance, big.advance);
    EXPECT_NE(bold.uvMin, big.uvMin) << "bold has its own glyph in the image";
    // Some glyph pixel is covered.
    const auto& img = f->image();
    // UVs are fractions of the image, so they are scaled by its size to get pixels. The loop walks
    // down the glyph's middle column, which the inner strokes of a W cross, until the rows of its
    // box run out.
    int x = static_cast<int>((big.uvMin.x + big.uvMax.x) * 0.5f * static_cast<float>(img.width()));
    bool covered = false;
    for (int y = static_cast<int>(big.uvMin.y * static_cast<float>(img.height()));
         y < static_cast<int>(big.uvMax.y * static_cast<float>(img.height())); ++y) {
        covered = covered || img.pixel(x, y).a > 128;
    }
    EXPECT_TRUE(covered);
    UIGlyph missing;
    EXPECT_FALSE(f->glyph(U'\u6e38', 20, FontStyle::Normal, missing)) << "no Chinese in the font";
}

} // namespace
