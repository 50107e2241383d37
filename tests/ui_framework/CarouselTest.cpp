#include "ScreenFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "game/ui_framework/CenterOnChildNew.h"

#include <gtest/gtest.h>

namespace {

// Five items 200 units apart in a horizontal scroll view whose window is centred on 0.
struct CarouselTest : ScreenFixture {
    CarouselTest() {
        auto& view = engine.createObject("Carousel", root);
        panel = &view.addComponent<engine::UIPanel>();
        panel->setClipping(engine::UIClipping::SoftClip);
        panel->setBaseClipRegion({0, 0, 600, 400});
        scroll = &view.addComponent<engine::UIScrollView>();
        scroll->movement = engine::UIScrollMovement::Horizontal;
        auto& row = engine.createObject("Row", &view);
        row.setActive(false);
        for (int i = 0; i < 5; ++i) {
            auto& item = engine.createObject("Item" + std::to_string(i), &row);
            item.transform().setLocalPosition({200.0f * static_cast<float>(i), 30, 0});
            items.push_back(&item);
        }
        center = &row.addComponent<CenterOnChildNew>();
        row.setActive(true); // enabling centres at once
    }
    void settle() { stepSeconds(3); }
    // Screen pixels of an item's place in the window (720 wide, one unit per pixel).
    static glm::vec2 tapOver(float windowX) { return {360 + windowX, 640}; }
    float rowX() const { return panel->transform().localPosition().x; }

    engine::UIPanel* panel = nullptr;
    engine::UIScrollView* scroll = nullptr;
    CenterOnChildNew* center = nullptr;
    std::vector<engine::GameObject*> items;
};

TEST_F(CarouselTest, ADragEndSpringsTheNearestItemToTheMiddleOnTheMovableAxisOnly) {
    settle();
    EXPECT_EQ(center->centeredObject(), items[0]);
    scroll->moveRelative({-330, 0, 0}); // item 2 is now 70 right of the middle
    scroll->onDragFinished.raise();
    EXPECT_EQ(center->centeredObject(), items[2]);
    settle();
    EXPECT_NEAR(rowX(), -400, 0.5f);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 0) << "a horizontal carousel keeps its y";
    EXPECT_EQ(center->mCenteredObject.get(), items[2]);
}

TEST_F(CarouselTest, TapsTellAChoiceFromAMove) {
    settle();
    // A tap on the item resting in the middle: a choice, and nothing moves.
    EXPECT_TRUE(center->CenterOnClosestChildAtPosition(tapOver(10)));
    EXPECT_FALSE(center->characterWasClicked);
    // A tap on another item: a move, marked as a tap.
    EXPECT_FALSE(center->CenterOnClosestChildAtPosition(tapOver(190)));
    EXPECT_TRUE(center->characterWasClicked);
    EXPECT_EQ(center->centeredObject(), items[1]);
    EXPECT_EQ(center->mCenteredObject.get(), nullptr);
    // The same item again while the row still springs: a choice.
    engine.step(kDt);
    EXPECT_TRUE(center->CenterOnClosestChildAtPosition(tapOver(150)));
    settle();
    EXPECT_NEAR(rowX(), -200, 0.5f);
    center->CharacterFocusedFromClick();
    EXPECT_FALSE(center->characterWasClicked);
}

TEST_F(CarouselTest, CenterOnTransformTakesOnlyDirectChildren) {
    settle();
    center->CenterOnTransform(*items[3], true);
    EXPECT_FLOAT_EQ(rowX(), -600);
    EXPECT_FLOAT_EQ(panel->clipOffset().x, 600);
    EXPECT_EQ(center->centeredObject(), items[3]);
    auto& stranger = engine.createObject("Stranger", root);
    center->CenterOnTransform(stranger, true);
    EXPECT_FLOAT_EQ(rowX(), -600);
    EXPECT_EQ(center->centeredObject(), items[3]);
}

TEST_F(CarouselTest, WithoutAScrollViewItWarnsOnceAndDisablesItself) {
    auto& lonely = engine.createObject("Lonely", root);
    lonely.setActive(false);
    auto& c = lonely.addComponent<CenterOnChildNew>();
    engine::LogCapture log;
    lonely.setActive(true);
    EXPECT_FALSE(c.enabled());
    EXPECT_TRUE(log.contains("CenterOnChildNew requires UIScrollView on a parent object in order to work"));
    EXPECT_FALSE(c.CenterOnClosestChildAtPosition({0, 0}));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
}

} // namespace
