#pragma once

// The kinds of roadside decoration.
enum class QVRandObjType {
    SnowMan = 0,
    SnowMan2 = 1,
    BillboardBlue = 2,
    BillboardCup = 3,
    BillboardQV = 4,
    BillboardWood = 5,
    LittleBear = 6,
    RoadSigns = 7,
    Snowflakes = 8,
};
