#pragma once

// The colour scheme kinds of the game's buttons.
class UIButtonOverlayOff {
public:
    enum class ButtonType { Custom = 0, Primary = 1, Tertiary = 2, Footer_shop = 3 };
};
