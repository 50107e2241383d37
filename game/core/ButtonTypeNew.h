#pragma once

// The colour scheme kinds of the game's buttons; the button overlay component names
// them as its ButtonType.
enum class ButtonTypeNew { Custom = 0, Primary = 1, Tertiary = 2, Footer_shop = 3 };
