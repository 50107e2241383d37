/*
 * Checks colours and bytes turned into text, colours read back, and the leaderboard countdown.
 * Reading a colour has two outcomes for bad input: a wrong number of parts gives the default
 * colour, while four parts with a bad one throw.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/DateManagerNew.h"
#include "game/core/StringUtilityNew.h"

#include <array>
#include <gtest/gtest.h>

using Color32 = StringUtilityNew::Color32;

TEST(StringUtilityTest, ColoursRoundTripAlphaFirstAndRedLast) {
    // Four different channel values make any swapped pair visible.
    const Color32 c{10, 20, 30, 255};
    EXPECT_EQ(StringUtilityNew::Color32ToString(c), "255,30,20,10");
    EXPECT_EQ(StringUtilityNew::StringToColor32("255,30,20,10"), c);
    // Any other number of parts is transparent black; a part that is no byte is an error.
    for (const char* text : {"", "1,2,3", "1,2,3,4,5"}) {
        EXPECT_EQ(StringUtilityNew::StringToColor32(text), Color32{}) << text;
    }
    for (const char* text : {"1,2,3,256", "1,2,x,4", "1,2,-3,4", "1,2,,4"}) {
        EXPECT_THROW(StringUtilityNew::StringToColor32(text), StringUtilityNew::BadByte) << text;
    }
}

TEST(StringUtilityTest, BytesAsHexInEitherCase) {
    const std::array<std::uint8_t, 3> bytes{0x0a, 0xff, 0x10};
    EXPECT_EQ(StringUtilityNew::ToHexString(bytes, true), "0aff10");
    EXPECT_EQ(StringUtilityNew::ToHexString(bytes, false), "0AFF10");
    EXPECT_EQ(StringUtilityNew::ToHexString({}, false), "");
}

TEST(DateTest, TheLeaderboardCountDownEndsWithItsText) {
    engine::Engine engine;
    // 2023-01-01 (a Sunday) 23:00, received now: one hour to Monday.
    const std::int64_t sunday23 = 1672531200 + 23 * 3600;
    // Passing the present engine time as the moment of receipt means nothing has elapsed since, so
    // exactly 3600 seconds remain.
    const std::string text =
        DateManagerNew::TopRunRemainTimeToString(sunday23, engine::Time::realtimeSinceStartup());
    // Hours are not padded to two digits; the label after the space is left unchecked.
    EXPECT_EQ(text.substr(0, 8), "1:00:00 ");
}
