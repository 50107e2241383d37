/*
 * Keeps one process-wide screen size, density and safe area, which setters replace and getters
 * read back.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {
int gWidth = 1280;
int gHeight = 720;
float gDpi = 96;
bool gSafeAreaSet = false;
SafeArea gSafeArea;
} // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
float Screen::dpi() {
    return gDpi;
}

SafeArea Screen::safeArea() {
    // Until an area is set, the safe area follows the current size, e.g. 0, 0, 1280, 720 at the
    // start.
    if (!gSafeAreaSet) {
        return {0, 0, static_cast<float>(gWidth), static_cast<float>(gHeight)};
    }
    return gSafeArea;
}

void Screen::setSize(int width, int height) {
    // At least 1, so callers can divide by either side.
    gWidth = width > 0 ? width : 1;
    gHeight = height > 0 ? height : 1;
}

void Screen::setDpi(float dpi) {
    gDpi = dpi > 0 ? dpi : 96;
}

void Screen::setSafeArea(SafeArea area) {
    gSafeArea = area;
    gSafeAreaSet = true;
}

} // namespace engine
