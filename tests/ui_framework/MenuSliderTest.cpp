/*
 * Checks a side menu that folds its bar and buttons together and remembers in the profile whether
 * it is open. The fixture builds the menu by hand from a bar, an arrow, a tip, a touch mask and
 * two buttons. The test sets a half-way position directly, then runs the timed slide, and at last
 * disables and enables the object to see the remembered state come back.
 */
#include "ScreenFixture.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UISprite.h"
#include "game/ui_framework/MenuSliderNew.h"

#include <gtest/gtest.h>

namespace {

// A side menu sliding down: a 300-high bar and two buttons at (0, -100) and (0, -200) when open.
struct MenuSliderTest : ScreenFixture {
    // Everything is built under an inactive object, because the menu reads its references and
    // starting sizes when it is enabled. Activating earlier would let it start with empty
    // references.
    MenuSliderNew& makeMenu() {
        auto& o = engine.createObject("Menu", root);
        o.setActive(false);
        auto& bar = engine.createObject("Bar", &o).addComponent<engine::UISprite>();
        bar.setDimensions(80, 300);
        auto& arrow = engine.createObject("Arrow", &o).addComponent<engine::UISprite>();
        tip = &engine.createObject("Tip", &o);
        auto& mask = engine.createObject("Mask", &o).addComponent<engine::UIHitRect>();
        auto& menu = o.addComponent<MenuSliderNew>();
        menu.menuBg = engine::Ref<engine::UISprite>(&bar);
        menu.menuArrow = engine::Ref<engine::UISprite>(&arrow);
        menu.menuTip = engine::Ref<engine::GameObject>(tip);
        menu._menuMask = engine::Ref<engine::UIHitRect>(&mask);
        for (int i = 1; i <= 2; ++i) {
            auto& item = engine.createObject("Button" + std::to_string(i), &o);
            // The place given here is the open one; closing pulls a button towards 0.
            item.transform().setLocalPosition({0, -100.0f * static_cast<float>(i), 0});
            menu.tweens.push_back({engine::Ref<engine::GameObject>(&item)});
        }
        o.setActive(true);
        engine.step(kDt);
        return menu;
    }
    float barHeight(MenuSliderNew& m) const { return static_cast<float>(m.menuBg->height()); }
    engine::GameObject* tip = nullptr;
};

TEST_F(MenuSliderTest, OpensAsTheProfileSaysAndSlidesClosedHalfWayAndAll) {
    ASSERT_TRUE(PlayerInfoNew::Instance().menuSliderShow()) << "a new profile has the menu open";
    auto& menu = makeMenu();
    EXPECT_EQ(menu.menuBgInitialValue, 300);
    EXPECT_FLOAT_EQ(barHeight(menu), 300);
    EXPECT_FALSE(tip->activeSelf()) << "opening hides the tip";

    menu.TweenOut(0.5f);
    EXPECT_FLOAT_EQ(barHeight(menu), 151) << "2 + 0.5 x 298";
    // The second button rests at -200, so half way out puts it at -100.
    EXPECT_FLOAT_EQ(menu.tweens[1].tween->transform().localPosition().y, -100);

    // Show switches between open and closed. The profile said open, so this call closes the menu.
    menu.Show();
    EXPECT_FALSE(PlayerInfoNew::Instance().menuSliderShow());
    EXPECT_TRUE(PlayerInfoNew::Instance().IsDirty());
    EXPECT_TRUE(menu._menuMask->enabled()) << "touches are blocked while it slides";
    // Long enough for the whole slide; the mask must be off again once it ends.
    stepSeconds(2.2f);
    EXPECT_FLOAT_EQ(barHeight(menu), 2);
    // Fully closed, the buttons lie on the menu's origin and the bar keeps a height of 2, not 0.
    EXPECT_EQ(menu.tweens[0].tween->transform().localPosition(), glm::vec3(0));
    EXPECT_NEAR(menu.menuArrow->transform().localEulerAngles().z, 0, 1e-3f);
    EXPECT_FALSE(menu._menuMask->enabled());
    EXPECT_FALSE(tip->activeSelf()) << "no award waits";

    // Disabled and enabled again, it comes back as the profile remembers: closed.
    menu.gameObject().setActive(false);
    menu.gameObject().setActive(true);
    EXPECT_FLOAT_EQ(barHeight(menu), 2);
}

} // namespace
