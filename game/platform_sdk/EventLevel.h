#pragma once

// Level of an analytics event; the game always sends level 0.
enum class EventLevel { Level_0 = 0, Level_1 = 1, Level_2 = 2 };
