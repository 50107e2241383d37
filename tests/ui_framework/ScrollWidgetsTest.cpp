/*
 * Exercises the helper components around scrolling lists, cameras and panels with small object
 * trees built in code. Several tests keep an object inactive while they fill in its fields and
 * then activate it, so that its components wake up fully wired. They then step the engine or call
 * the component directly, and compare positions, sizes and flags with worked numbers based on the
 * 720 by 1280 design size. Tests that change the screen size set it back at the end.
 */
#include "ScreenFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/ui_framework/KivoScaler.h"
#include "game/ui_framework/ScrollPanelPixelPerfectNew.h"
#include "game/ui_framework/ScrollViewHeightResizerNew.h"
#include "game/ui_framework/ScrollViewOptimizeNew.h"
#include "game/ui_framework/ScrollingTextLabelNew.h"
#include "game/ui_framework/UICameraScreenClippingNew.h"
#include "game/ui_framework/UIPanelStaticDelayerNew.h"

#include <gtest/gtest.h>

namespace {

struct ScrollWidgetsTest : ScreenFixture {
    // Runs after the base fixture's constructor, so the engine and the screen controller already
    // exist.
    ScrollWidgetsTest() { UIModelControllerNew::ResetForTests(); }
    // Runs before the base fixture's destructor, so the model controller is reset while the engine
    // is still up.
    ~ScrollWidgetsTest() override { UIModelControllerNew::ResetForTests(); }
};

TEST_F(ScrollWidgetsTest, FloatingLabelRisesFadesAndGoes) {
    auto& o = engine.createObject("Plus", root);
    // Kept inactive until the label is assigned, because activation is what switches the label
    // off, as checked below.
    o.setActive(false);
    auto& label = engine.createObject("Text", &o).addComponent<engine::UILabel>();
    label.setColor(engine::Color(1, 1, 1, 0.8f));
    auto& floater = o.addComponent<ScrollingTextLabelNew>();
    floater.label = engine::Ref<engine::UILabel>(&label);
    o.setActive(true);
    EXPECT_FALSE(label.enabled());

    engine::LogCapture log;
    // A duration of 0 is refused with a log line and leaves the floater idle, so the next call can
    // still start it.
    floater.StartScrolling("+1", {0, 0, 0}, {0, 100, 0}, 0, 0, false);
    EXPECT_TRUE(log.contains("Duration must be > 0"));
    EXPECT_FALSE(floater._isScrolling);

    floater.StartScrolling("+1", {0, 0, 0}, {0, 100, 0}, 1, 0.5f, true);
    floater.StartScrolling("+2", {0, 0, 0}, {0, 500, 0}, 1, 0.5f, true); // ignored while floating
    EXPECT_EQ(label.text(), "+1");
    EXPECT_TRUE(label.enabled());
    stepSeconds(0.5f);
    // Half of the 1 s duration covers half of the way: 50 of 100 units. The tolerance of 2 allows
    // for about one frame, which moves the label by 1.7 units.
    EXPECT_NEAR(label.transform().localPosition().y, 50, 2);
    EXPECT_EQ(label.transform().localPosition().z, -1);
    // The fade has not begun at half time, and it starts from the label's own alpha of 0.8, not
    // from 1.
    EXPECT_NEAR(label.alpha(), 0.8f, 0.05f);
    stepSeconds(0.25f);
    // At 0.75 s half of the fade from 0.5 s to 1 s has passed, so 0.8 has dropped to 0.4.
    EXPECT_NEAR(label.alpha(), 0.4f, 0.05f) << "half way through the fade";
    // The reference turns false once the object is destroyed; after that the plain references o,
    // label and floater must not be used.
    engine::Ref<engine::GameObject> object(&o);
    stepSeconds(0.5f);
    EXPECT_FALSE(object) << "destroyed when done";
}

TEST_F(ScrollWidgetsTest, PixelSnappingRoundsHalvesToEven) {
    auto& o = engine.createObject("List", root);
    o.addComponent<engine::UIPanel>();
    o.addComponent<engine::UIScrollView>().movement = engine::UIScrollMovement::Vertical;
    o.addComponent<ScrollPanelPixelPerfectNew>();
    engine.step(kDt); // start: 1280 units over 1280 pixels
    // Two halves are needed to tell the rounding apart: 10.5 must go down to 10 and 11.5 up to 12,
    // whereas always rounding halves up would give 11 and 12.
    o.transform().setLocalPosition({0, 10.5f, 0});
    engine.step(kDt);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 10);
    o.transform().setLocalPosition({0, 11.5f, 0});
    engine.step(kDt);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 12);
}

TEST_F(ScrollWidgetsTest, ListFittingTakesTheDesignHeightAndAddsBlockersOnce) {
    auto& o = engine.createObject("Resizer", root);
    o.setActive(false);
    auto& list = engine.createObject("List", &o);
    auto& panel = list.addComponent<engine::UIPanel>();
    panel.setBaseClipRegion({0, 0, 600, 500});
    auto& grid = engine.createObject("Grid", &list);
    grid.transform().setLocalPosition({0, 40, 0});
    auto& area = engine.createObject("DragArea", &o);
    auto& bar = engine.createObject("Bar", &o);
    auto& bg = engine.createObject("Bg", &bar).addComponent<engine::UISprite>();
    auto& fg = engine.createObject("Fg", &bar).addComponent<engine::UISprite>();
    auto& progress = bar.addComponent<engine::UIProgressBar>();
    progress.backgroundWidget = engine::Ref<engine::UIWidget>(&bg);
    progress.foregroundWidget = engine::Ref<engine::UIWidget>(&fg);
    auto& fitter = o.addComponent<ScrollViewHeightResizerNew>();
    fitter._scrollPanel = engine::Ref<engine::UIPanel>(&panel);
    fitter._grid = engine::Ref<engine::GameObject>(&grid);
    fitter._scrollCollider = engine::Ref<engine::GameObject>(&area);
    fitter._scrollBar = engine::Ref<engine::GameObject>(&bar);
    // With the design height of 1280 this leaves 1280 - 380.5 = 899.5 for the list, a half chosen
    // so that the rounding of the bar shows.
    fitter._staticObjectsHeight = 380.5f;
    fitter._centerOffset = -700;
    fitter._addTopCollider = true;
    fitter._addBottomcollider = true;

    // Without a UI root on the controller it only warns.
    engine::LogCapture log;
    o.setActive(true);
    engine.step(kDt);
    EXPECT_TRUE(log.contains("Root is not set in the UIScreenControllerNew"));
    // The flag stays false after the failed attempt, and the fitting can be asked for again once
    // the root is known.
    EXPECT_FALSE(fitter.isCalculated);

    controller->root = engine::Ref<engine::GameObject>(root);
    fitter.Rearrange();
    EXPECT_TRUE(fitter.isCalculated);
    EXPECT_FLOAT_EQ(panel.baseClipRegion().w, 1280 - 380.5f);
    // The grid began at 40, so fitting also moves it back to the start of the list.
    EXPECT_FLOAT_EQ(grid.transform().localPosition().y, 0);
    // The offset counts from half the design height: -700 + 1280 / 2 = -60.
    EXPECT_FLOAT_EQ(area.transform().localPosition().y, -700 + 640);
    // The drag area takes the exact height through its scale, while the bar's sprite below has a
    // whole-number height.
    EXPECT_FLOAT_EQ(area.transform().localScale().y, 899.5f);
    EXPECT_EQ(bg.height(), 900) << "899.5 rounds to the even 900";
    // Half of the rounded 900; half of the exact 899.5 would be 449.75 and fail.
    EXPECT_FLOAT_EQ(bar.transform().localPosition().y, 450);
    // Setting the flag asks for a second fitting on the next step. If that one added blockers too,
    // the count below would be 4.
    fitter.rearrange = true;
    engine.step(kDt);
    int blockers = 0;
    for (const auto& child : o.children()) {
        blockers += child->name() == "TopScrollBlocker" || child->name() == "BottomScrollBlocker" ? 1 : 0;
    }
    EXPECT_EQ(blockers, 2) << "added with the first fitting only";
}

TEST_F(ScrollWidgetsTest, ClipCameraViewportByTheScreensProportion) {
    auto& o = engine.createObject("ModelCamera", root);
    auto& camera = o.addComponent<engine::Camera>();
    auto& clip = o.addComponent<UICameraScreenClippingNew>();
    controller->root = engine::Ref<engine::GameObject>(root);
    engine.step(kDt); // start finds the camera
    // The viewport stays centred, so x is (1 - width) / 2: a width of 0.9 gives 0.05, and 1.1111
    // gives -0.0556, wider than the screen. In the first two rows width times the screen's w / h
    // is 0.625; the tall 1080 by 2340 screen does not follow that and gets 0.9. A popup gets a
    // narrower view at the same size.
    const struct {
        int w, h;
        bool popup;
        float x, width;
    } cases[] = {{1536, 2048, false, 0.0833333f, 0.8333333f},
                 {1080, 1920, false, -0.0555556f, 1.1111111f},
                 {1080, 1920, true, 0.0092593f, 0.9814815f},
                 {1080, 2340, false, 0.05f, 0.9f},
                 {1080, 2340, true, 0.085f, 0.83f}};
    for (const auto& c : cases) {
        engine::Screen::setSize(c.w, c.h);
        controller->RecalculateViewportRectForClipCamera(&camera, c.popup);
        EXPECT_NEAR(camera.rect.x, c.x, 1e-5f) << c.w << "x" << c.h;
        // The rectangle is stored as x, y, width, height, so z is the width.
        EXPECT_NEAR(camera.rect.z, c.width, 1e-5f) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(clip._cam);
    // A camera without the component is left alone.
    auto& plain = engine.createObject("Plain", root).addComponent<engine::Camera>();
    controller->RecalculateViewportRectForClipCamera(&plain, true);
    EXPECT_EQ(plain.rect, glm::vec4(0, 0, 1, 1));
    engine::Screen::setSize(720, 1280);
}

TEST_F(ScrollWidgetsTest, PopupsSwitchTheMenuStageAnchorsOffAndBackOn) {
    auto& stage = engine.createObject("ModelController", root);
    auto& models = stage.addComponent<UIModelControllerNew>();
    std::vector<engine::GameObject*> anchors;
    for (const char* name : {"Character", "GameOver", "Celebration", "Pause"}) {
        anchors.push_back(&engine.createObject(name, &stage));
    }
    models.CharacterAnchor = engine::Ref<engine::GameObject>(anchors[0]);
    models.GameOverAnchor = engine::Ref<engine::GameObject>(anchors[1]);
    models.CelebrationPopupAnchor = engine::Ref<engine::GameObject>(anchors[2]);
    models.PauseScreenAnchor = engine::Ref<engine::GameObject>(anchors[3]);
    // The test hands the controller no reference to the stage; it has to reach the four anchors by
    // itself.
    controller->ActivateAnchors(false);
    for (auto* a : anchors) {
        // Looks at the anchor's own flag, so switching off only the parent stage would not pass.
        EXPECT_FALSE(a->activeSelf()) << a->name();
    }
    controller->ActivateAnchors(true);
    for (auto* a : anchors) {
        EXPECT_TRUE(a->activeSelf()) << a->name();
    }
}

TEST_F(ScrollWidgetsTest, TheScalerKeepsTheDesignWidthOnTallScreens) {
    // The height follows from the design width of 720: 720 * 2340 / 1080 = 1560, and 720 by 1280
    // gives 1280. For 600 by 1200 the scaler changes nothing, so the preset 999 remains.
    const struct {
        int w, h, manualHeight;
    } cases[] = {{1080, 2340, 1560}, {720, 1280, 1280}, {600, 1200, 999}};
    for (const auto& c : cases) {
        engine::Screen::setSize(c.w, c.h);
        auto& o = engine.createObject("Root", root);
        o.setActive(false);
        // The preset of 999 matches neither computed height, so it shows whether the scaler wrote
        // a value.
        o.addComponent<engine::UIRoot>().manualHeight = 999;
        o.addComponent<KivoScaler>();
        // The scaler does its work on activation: the screen size and the preset must be in place
        // before this, and no step is needed after it.
        o.setActive(true);
        EXPECT_EQ(o.getComponent<engine::UIRoot>()->manualHeight, c.manualHeight) << c.w << "x" << c.h;
    }
    engine::Screen::setSize(720, 1280);
}

TEST_F(ScrollWidgetsTest, APanelTurnsStaticAfterItsFrames) {
    for (int frames : {0, 2}) {
        auto& o = engine.createObject("Panel", root);
        o.setActive(false);
        auto& panel = o.addComponent<engine::UIPanel>();
        o.addComponent<UIPanelStaticDelayerNew>().framesToWait = frames;
        o.setActive(true);
        // With 0 frames the panel is static as soon as it is activated; with 2 it must still be
        // free here and static after the two steps below.
        EXPECT_EQ(panel.widgetsAreStatic(), frames == 0) << frames << " frames";
        engine.step(kDt);
        engine.step(kDt);
        EXPECT_TRUE(panel.widgetsAreStatic()) << frames << " frames";
    }
}

TEST_F(ScrollWidgetsTest, RowsThatScrollPastTheTopMoveBelowTheList) {
    auto& o = engine.createObject("Rows", root);
    o.addComponent<engine::UIPanel>();
    auto& list = o.addComponent<ScrollViewOptimizeNew>();
    auto& content = engine.createObject("Content", &o);
    for (int i = 0; i < 4; ++i) {
        auto& row = engine.createObject("Row" + std::to_string(i), &content);
        list.children.push_back(engine::Ref<engine::GameObject>(&row));
    }
    list.panelTrans = engine::Ref<engine::GameObject>(&content);
    list.initCount = 3;
    engine.step(kDt);
    // Row heights depend on the index: 110 for rows 0 and 4, 100 for row 5. The scroll distance
    // below is built from such heights.
    EXPECT_EQ(list.RowHeight(0), 110);
    EXPECT_EQ(list.RowHeight(4), 110);
    EXPECT_EQ(list.RowHeight(5), 100);
    list.RefreshUI();
    // Nothing has scrolled out yet, so the refresh leaves the start marker at -1.
    EXPECT_EQ(list.lastStart, -1);
    content.transform().setLocalPosition({0, 215, 0}); // rows 0 and 1 (110 + 100) have left, row 2 is leaving
    list.RefreshUI();
    // The first two rows take 110 + 100 = 210 units, so at 215 the list is 5 units into row 2,
    // which already counts as leaving.
    EXPECT_EQ(list.lastStart, 2);
    // Row3 in front and Row2 at the back show that the same four objects are reused, with rows 0
    // to 2 sent behind Row3.
    EXPECT_EQ(list.children.front()->name(), "Row3");
    EXPECT_EQ(list.children.back()->name(), "Row2");
}

} // namespace
