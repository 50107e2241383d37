#include "engine/ui/UIAtlasPainter.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Shapes paint only near themselves, but their soft edges must survive that: a flat
// ellipse's edge reaches several pixels past its rectangle along its long axis.
TEST(AtlasPainterTest, SoftEdgesBeyondTheRectangleArePaintedAndFarPixelsLeft) {
    struct Case {
        const char* shape;
        int paintedX, paintedY; // from the sprite's top-left corner
        int leftX, leftY;
    };
    const Case cases[] = {
        {R"({"type": "ellipse", "rect": [10, 14, 40, 4]})", 53, 15, 58, 15},
        {R"({"type": "ring", "rect": [10, 14, 40, 4], "thickness": 1})", 53, 15, 58, 15},
        {R"({"type": "polygon", "points": [[2, 2], [30, 2], [16, 28]]})", 16, 10, 40, 10},
        {R"({"type": "roundRect", "rect": [8, 8, 16, 8], "radius": 3})", 8, 12, 30, 12},
    };
    for (const Case& c : cases) {
        engine::UIImage image("test", 64, 32);
        engine::UISpriteData sprite;
        sprite.width = 64;
        sprite.height = 32;
        engine::UIAtlasPainter::paint(image, sprite, nlohmann::ordered_json::parse(c.shape));
        auto at = [&](int x, int y) { return image.pixel(x, image.height() - 1 - y); };
        EXPECT_GT(at(c.paintedX, c.paintedY).a, 0) << c.shape;
        EXPECT_EQ(at(c.leftX, c.leftY).a, 0) << c.shape;
    }
}

} // namespace
