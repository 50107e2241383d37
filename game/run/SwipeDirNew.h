#pragma once

// The four steering directions of a swipe; None when the finger did not travel far enough.
enum class SwipeDirNew { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };
