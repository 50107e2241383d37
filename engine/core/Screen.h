#pragma once

namespace engine {

struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;
};

// The size of the screen (window or off-screen target) in pixels, its density and
// safe area. The window back end keeps it current; headless runs use --size.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static SafeArea safeArea();
    static void setSize(int width, int height);
    static void setDpi(float dpi);
    static void setSafeArea(SafeArea area);
};

} // namespace engine
