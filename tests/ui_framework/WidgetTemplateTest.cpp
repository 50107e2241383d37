/*
 * Loads one JSON template that holds the interface widgets and checks that each comes up with its
 * fields set and its references joined. The single test parses the text, instantiates it under the
 * root and steps one frame, then looks each widget up by path and tries it. References in the
 * template are written as paths from the template's root, such as "Level/N3", so renaming a child
 * there means changing the fields that point to it and the lookups in the test.
 */
#include "ScreenFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/core/Strings.h"
#include "game/ui_framework/CenterOnChildNew.h"
#include "game/ui_framework/KivoLabelExtend.h"
#include "game/ui_framework/LabelAutoLanguage.h"
#include "game/ui_framework/MenuSliderNew.h"
#include "game/ui_framework/NumberSpriteNew.h"
#include "game/ui_framework/ScrollViewRecycleTextNew.h"
#include "game/ui_framework/TwoGradientToTextureNew.h"
#include "game/ui_framework/UIGrayTextureManager.h"
#include "game/ui_framework/UISpriteGray.h"

#include <gtest/gtest.h>

namespace {

// Every widget as a template writes it: by type name, with its fields and references.
constexpr const char* kTemplate = R"({
  "name": "Widgets",
  "components": [{"type": "UIPanel"}],
  "children": [
    {"name": "Title", "components": [
      {"type": "UILabel", "text": "x", "gradientTop": [1, 0, 0, 1], "gradientBottom": [0, 0, 1, 1]},
      {"type": "KivoLabelExtend", "outlineEnabled": false, "gradientOffset": 0.25},
      {"type": "LabelAutoLanguage", "languageKey": "UI_POPUP_SETTING_TITLE"}]},
    {"name": "Locked", "components": [
      {"type": "UISprite", "atlas": "Main", "spriteName": "jinbi", "width": 64, "height": 64},
      {"type": "UISpriteGray", "ShowOnInit": true, "GrayReleaseTime": 1}]},
    {"name": "Level", "components": [
      {"type": "NumberSpriteNew", "x": "Level/X", "num3": "Level/N3", "num2": "Level/N2", "num1": "Level/N1"}],
     "children": [
       {"name": "X", "components": [{"type": "UISprite", "atlas": "Main", "spriteName": "star"}]},
       {"name": "N3", "components": [{"type": "UISprite", "atlas": "Main"}]},
       {"name": "N2", "components": [{"type": "UISprite", "atlas": "Main"}]},
       {"name": "N1", "components": [{"type": "UISprite", "atlas": "Main"}]}]},
    {"name": "Gradient", "components": [
      {"type": "TwoGradientToTextureNew", "pixelWidth": 16,
       "firstGradient": {"keys": [{"time": 0, "color": [1, 0, 0, 1]}]}}]},
    {"name": "Slider", "components": [
      {"type": "UIWidget", "width": 200, "height": 20},
      {"type": "UIHitRect", "size": [200, 40, 0]},
      {"type": "UISlider", "backgroundWidget": "Slider", "value": 0.5}]},
    {"name": "Field", "components": [
      {"type": "UIHitRect", "size": [200, 40, 0]},
      {"type": "UIInput", "label": "Field/Value", "validation": 1, "value": "12"}],
     "children": [{"name": "Value", "components": [{"type": "UILabel"}]}]},
    {"name": "List", "components": [
      {"type": "UIPanel", "clipping": 1},
      {"type": "ScrollViewRecycleTextNew", "movement": 1, "maxCellCount": 3, "cellHeight": 50,
       "cellPool": "Cells", "items": ["a", "b", "c", "d", "e"]}]},
    {"name": "Cells", "components": [{"type": "ScrollCellPoolNew", "origGo": "Cells/Cell", "max": 3}],
     "children": [{"name": "Cell", "active": false, "components": [{"type": "UILabel"}]}]},
    {"name": "Carousel", "components": [{"type": "UIPanel"}, {"type": "UIScrollView"}],
     "children": [{"name": "Row", "components": [{"type": "CenterOnChildNew"}],
                   "children": [{"name": "A"}, {"name": "B", "position": [200, 0, 0]}]}]},
    {"name": "Menu", "components": [
      {"type": "MenuSliderNew", "duration": 0.5, "direction": 1, "menuBg": "Menu/Bar",
       "tweens": [{"tween": "Menu/Button"}]}],
     "children": [{"name": "Bar", "components": [{"type": "UISprite", "height": 300}]},
                  {"name": "Button", "position": [0, -120, 0]}]}
  ]})";

struct WidgetTemplateTest : ScreenFixture {
    // The grey texture manager is one shared instance that outlives a test, so it is emptied on
    // both sides: nothing left earlier gets in and nothing made here gets out.
    WidgetTemplateTest() { UIGrayTextureManager::instance().reset(); }
    ~WidgetTemplateTest() override { UIGrayTextureManager::instance().reset(); }
};

TEST_F(WidgetTemplateTest, EveryWidgetLoadsFromATemplateAndWorks) {
    engine::Template t("Prefabs/test/Widgets", nlohmann::ordered_json::parse(kTemplate));
    engine::GameObject* widgets = engine.instantiate(t, root);
    ASSERT_NE(widgets, nullptr);
    // One frame passes before the checks, so that work the widgets do on starting or updating has
    // had its turn.
    engine.step(kDt);
    auto find = [&](const char* path) { return widgets->findPath(path); };

    auto* extend = find("Title")->getComponent<KivoLabelExtend>();
    ASSERT_NE(extend, nullptr);
    EXPECT_FALSE(extend->outlineEnabled);
    // The template gives the extension no colours; this red is the label's own gradientTop.
    EXPECT_EQ(extend->leftColor, engine::Color(1, 0, 0, 1));
    // The template's text "x" is a placeholder that the language component must have replaced by
    // now.
    EXPECT_EQ(find("Title")->getComponent<engine::UILabel>()->text(),
              Strings::Get(LanguageKey::UI_POPUP_SETTING_TITLE));

    auto* gray = find("Locked")->getComponent<UISpriteGray>();
    ASSERT_NE(gray, nullptr);
    EXPECT_TRUE(gray->grayTexture) << "grey from creation";

    auto* number = find("Level")->getComponent<NumberSpriteNew>();
    ASSERT_NE(number, nullptr);
    number->SetLevelNumber(12);
    // In 12 the tens digit is 1 and belongs to num2, hence the sprite ending in 1.
    EXPECT_EQ(number->num2->spriteName(), "A_sz1");

    // Only the first gradient is written in the template, with a single key, and a texture must
    // still come out.
    EXPECT_NE(find("Gradient")->getComponent<TwoGradientToTextureNew>()->Initialize(), nullptr);
    EXPECT_FLOAT_EQ(find("Slider")->getComponent<engine::UISlider>()->value(), 0.5f);
    auto* field = find("Field")->getComponent<engine::UIInput>();
    // Enumerations are written in the template as plain numbers; 1 for validation arrives as
    // Integer.
    EXPECT_EQ(field->validation, engine::UIInputValidation::Integer);
    // The value given to the field must also have reached the label that its "Field/Value" path
    // names.
    EXPECT_EQ(field->label->text(), "12");

    auto* list = find("List")->getComponent<ScrollViewRecycleTextNew>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 5);
    // Five items share three cells, and item i is found in cell i % 3. Before any scrolling, item
    // 2 is in cell 2.
    EXPECT_EQ(list->monos[2]->text(), "c");
    // 100 units are two cells of 50, so items 0 and 1 scroll out. Item 2 stays in cell 2, while
    // item 4 takes over cell 4 % 3 = 1, which showed "b" before.
    list->moveRelative({0, 100, 0});
    EXPECT_EQ(list->monos[2 % 3]->text(), "c");
    EXPECT_EQ(list->monos[4 % 3]->text(), "e");

    auto* center = find("Carousel/Row")->getComponent<CenterOnChildNew>();
    ASSERT_NE(center, nullptr);
    // A lies at the origin and B 200 units to its right, so the row starts out centred on A
    // without any drag.
    EXPECT_EQ(center->centeredObject(), find("Carousel/Row/A"));

    auto* menu = find("Menu")->getComponent<MenuSliderNew>();
    ASSERT_NE(menu, nullptr);
    // The menu reads its resting state from the scene, not from fields of its own: the height of
    // Menu/Bar and, below, the position at which the button was placed.
    EXPECT_EQ(menu->menuBgInitialValue, 300);
    ASSERT_EQ(menu->tweens.size(), 1u);
    EXPECT_EQ(menu->tweens[0].showLocalPos, glm::vec3(0, -120, 0));
}

} // namespace
