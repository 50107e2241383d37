/*
 * Compares number, text, version, date and device-class helpers with exact expected results,
 * mostly through plain calls on fixed input. Tests that depend on the current time install a fake
 * clock and must hand it back to the system afterwards. The throttle test steps an engine to make
 * time pass, and the random draws use a seeded generator so that their shares can be checked
 * within a tolerance.
 */
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "game/core/AliasMethodNew.h"
#include "game/core/DateManagerNew.h"
#include "game/core/DevicePerformanceEvaluator.h"
#include "game/core/IntMaskNew.h"
#include "game/core/LayersNew.h"
#include "game/core/NumTool.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SynchroniseRuleNew.h"
#include "game/core/UtilityNew.h"
#include "game/core/UtilsNew.h"
#include "game/core/pMathNew.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace {

TEST(HelpersTest, NumbersAndVersions) {
    // The result is the difference of the first unequal parts, 7 - 10 = -3, not just a sign. Parts
    // compare as numbers; as text, "10" would sort before "7".
    EXPECT_EQ(UtilityNew::CompareVersions("1.0.7", "1.0.10"), -3);
    // A missing part counts as zero.
    EXPECT_EQ(UtilityNew::CompareVersions("1.2", "1.2.0"), 0);
    EXPECT_THROW(UtilityNew::CompareVersions("1.x", "1"), std::invalid_argument);
    EXPECT_EQ(UtilityNew::NumberOfDigits(-45), 2);
    EXPECT_EQ(UtilityNew::NumberOfDigits(0), 1);
    // Negating INT32_MIN does not fit in 32 bits, so this input catches a digit count that starts
    // by taking the absolute value.
    EXPECT_EQ(UtilityNew::NumberOfDigits(INT32_MIN), 10);
    EXPECT_FLOAT_EQ(pMathNew::Bell(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(pMathNew::Bell(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(pMathNew::Bell(1.2f), 0.0f);
    // The arguments are the input range, the value, then the output range: 5 lies halfway through
    // 0 to 10, which gives 150.
    EXPECT_FLOAT_EQ(pMathNew::Lerp(0, 10, 5, 100, 200), 150);
    EXPECT_FLOAT_EQ(pMathNew::Lerp(3, 3, 5, 100, 200), 200) << "a zero-width range does not divide by zero";
    EXPECT_EQ(UtilsNew::GetIntBinaryString(5), std::string(29, '0') + "101");
    // XOR with the same key cancels itself, so one function serves both directions as long as the
    // key stays the same between the calls.
    EXPECT_EQ(UtilsNew::EncryptDecryptXORValue(UtilsNew::EncryptDecryptXORValue(1234)), 1234);
    EXPECT_GT(UtilsNew::GetXorRandomValueForThisSession(), 0);
    EXPECT_EQ(NumTool::ConvertThousandSeparatorStr(1234567), "1,234,567");
    EXPECT_EQ(NumTool::ConvertThousandSeparatorStr(-1000), "-1,000");
    EXPECT_EQ(NumTool::ConvertThousandSeparatorStr(999), "999");
    // A word wholly in capitals such as NYC is kept, while the mixed "wORLD" is lowered after its
    // first letter.
    EXPECT_EQ(UtilsNew::toTitleCase("hello wORLD of NYC"), "Hello World Of NYC");
    IntMaskNew mask(0);
    mask.set(33, true); // only the low five bits of the index count
    EXPECT_TRUE(mask.get(1));
    // 33 leaves 1 in its low five bits, so bit 1 is set and the mask is 1 << 1 = 2.
    EXPECT_EQ(static_cast<int>(mask), 2);
}

TEST(HelpersTest, ObjectPathsAndSearches) {
    engine::Engine e;
    auto& root = e.createObject("Root");
    auto& child = e.createObject("Child", &root);
    EXPECT_EQ(UtilsNew::GetLongName(&child), "/Root/Child");
    EXPECT_EQ(UtilsNew::GetLongName(nullptr), "");
    engine::LogCapture log;
    EXPECT_EQ(UtilsNew::FindObject<engine::Component>(), nullptr);
    EXPECT_TRUE(log.contains("Could not find object of type"));
}

TEST(AliasMethodTest, TablesAndDraws) {
    engine::SeededRandom rand(99);
    // Times three, the weights are 0.3, 0.6 and 2.1. Columns 0 and 1 fall short of 1 and are
    // topped up by outcome 2, their alias, which keeps 2.1 - 0.7 - 0.4 = 1.0 for its own column.
    AliasMethodNew a({0.1, 0.2, 0.7}, &rand);
    EXPECT_NEAR(a.probability()[0], 0.3, 1e-9);
    EXPECT_NEAR(a.probability()[1], 0.6, 1e-9);
    EXPECT_NEAR(a.probability()[2], 1.0, 1e-9);
    EXPECT_EQ(a.alias()[0], 2);
    EXPECT_EQ(a.alias()[1], 2);
    std::map<int, int> counts;
    for (int i = 0; i < 20000; ++i) {
        counts[a.next()]++;
    }
    // The standard deviation of this share is about 0.003 over 20000 draws, so 0.02 leaves a wide
    // margin.
    EXPECT_NEAR(counts[2] / 20000.0, 0.7, 0.02);
    EXPECT_NEAR(counts[0] / 20000.0, 0.1, 0.02);
    AliasMethodNew single({1}, &rand);
    EXPECT_EQ(single.next(), 0);
    // EXPECT_THROW checks only the type; the catch block lets the message be compared too, and
    // FAIL covers a constructor that returns normally.
    try {
        AliasMethodNew empty({}, &rand);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Probability vector must be nonempty.");
    }
    EXPECT_THROW(AliasMethodNew({1}, nullptr), std::invalid_argument);
}

// Multiplying by kS turns plain seconds, such as Unix time, into the date manager's own unit.
constexpr std::int64_t kS = DateManagerNew::kSecond;
constexpr std::int64_t kH = 3600 * kS;

TEST(DateTest, StampsDaysAndWeeks) {
    EXPECT_EQ(DateManagerNew::TranslateServeTimeStampToDateTime(0), 0);
    EXPECT_EQ(DateManagerNew::TranslateDateTimeToTimeStamp(0), 0);
    // At 18:00 six hours remain until midnight; the result is in seconds, not in stamp units.
    EXPECT_DOUBLE_EQ(DateManagerNew::CalcDeltaTime(18 * kH), 21600.0);
    // 2023-01-01 was a Sunday; 2022-01-01 a Saturday.
    const std::int64_t jan1_2023 = 1672531200 * kS;
    const std::int64_t jan1_2022 = 1640995200 * kS;
    EXPECT_EQ(DateManagerNew::CalcWeekOfYear(jan1_2023, false), 1);
    EXPECT_EQ(DateManagerNew::CalcWeekOfYear(jan1_2023 + DateManagerNew::kDay, false), 2)
        << "1 January on the last day of a Monday-first week puts 2 January in week 2";
    EXPECT_EQ(DateManagerNew::CalcWeekOfYear(jan1_2022, true), 1);
    const std::int64_t monday = jan1_2023 + DateManagerNew::kDay; // Monday 00:00
    // Monday 00:00 yields a full week rather than zero: the count runs to the Monday midnight
    // still to come.
    EXPECT_EQ(DateManagerNew::CalcRemainTimeToWeekend(monday, false), 7 * DateManagerNew::kDay);
    EXPECT_EQ(DateManagerNew::CalcRemainTimeToWeekend(jan1_2023 + 23 * kH, false), kH) << "Sunday 23:00";
    const std::int64_t span = (2 * 86400 + 3 * 3600 + 4 * 60 + 5) * kS;
    // Days are folded into the hours: 2 * 24 + 3 = 51. A negative span gives an empty string,
    // without the label.
    EXPECT_EQ(DateManagerNew::FormatTopRunRemain(span, "left"), "51:04:05 left");
    EXPECT_EQ(DateManagerNew::FormatTopRunRemain(-kS, "left"), "");
}

TEST(DateTest, NextSaturdayCountsToHalfPastNoon) {
    const std::int64_t saturday = 1640995200 * kS; // 2022-01-01 00:00, a Saturday
    engine::Clock::setFake(saturday + 12 * kH + 10 * 60 * kS);
    // At 12:10 the count already runs to 12:30 a week later, hence seven days and 20 minutes. At
    // 11:00, below, it still aims at the same day, 90 minutes ahead.
    EXPECT_EQ(DateManagerNew::NextSaturday(), 7 * 86400 + 20 * 60);
    engine::Clock::setFake(saturday + 11 * kH);
    EXPECT_EQ(DateManagerNew::NextSaturday(), 90 * 60);
    engine::Clock::setFake(saturday - 6 * kH); // Friday 18:00
    // Six hours to midnight plus all of Saturday make 30 hours, in seconds.
    EXPECT_EQ(DateManagerNew::TheDayAfterTomorrow(), 30 * 3600);
    // The fake clock outlives this test unless it is removed. The checks above are EXPECT, which
    // carry on after a failure, so this line is still reached.
    engine::Clock::useSystem();
}

TEST(SynchroniseRuleTest, ThrottlesRequests) {
    engine::Engine e;
    SynchroniseRuleNew rule(10);
    EXPECT_TRUE(rule.Check());
    rule.Request();
    // Nine seconds after the request is inside the ten-second interval; two more make eleven,
    // which is past it.
    e.stepFrames(9, 1.0f);
    EXPECT_FALSE(rule.Check());
    e.stepFrames(2, 1.0f);
    EXPECT_TRUE(rule.Check());
    rule.hasGotInitValue = true;
    // Once the initial value has arrived, the check refuses even though the interval is over.
    EXPECT_FALSE(rule.Check());
}

} // namespace

namespace {

using Global::DevicePerformanceEvaluator;
using Global::PerformanceLevel;

TEST(DeviceClassTest, MemoryProcessorAndGraphicsClasses) {
    EXPECT_EQ(DevicePerformanceEvaluator::classifyMemory(999), PerformanceLevel::VeryLow);
    EXPECT_EQ(DevicePerformanceEvaluator::classifyMemory(1999), PerformanceLevel::Low);
    // Mid includes both its ends, 2000 and 4096, so the values on either side fall into the
    // neighbouring classes.
    EXPECT_EQ(DevicePerformanceEvaluator::classifyMemory(2000), PerformanceLevel::Mid);
    EXPECT_EQ(DevicePerformanceEvaluator::classifyMemory(4096), PerformanceLevel::Mid);
    EXPECT_EQ(DevicePerformanceEvaluator::classifyMemory(4097), PerformanceLevel::High);
    // With four cores the processor name decides: the ARM name rates Mid, the other one Low.
    EXPECT_EQ(DevicePerformanceEvaluator::classifyProcessor(4, "ARM Cortex-A53"), PerformanceLevel::Mid);
    EXPECT_EQ(DevicePerformanceEvaluator::classifyProcessor(4, "Snapdragon"), PerformanceLevel::Low);
    EXPECT_EQ(DevicePerformanceEvaluator::classifyProcessor(2, ""), PerformanceLevel::Low);
    EXPECT_EQ(DevicePerformanceEvaluator::classifyProcessor(8, ""), PerformanceLevel::High);
    EXPECT_EQ(DevicePerformanceEvaluator::classifyProcessor(5, ""), PerformanceLevel::Mid);
    EXPECT_EQ(DevicePerformanceEvaluator::classifyGraphics("Mali-400 MP"), PerformanceLevel::Low);
    EXPECT_EQ(DevicePerformanceEvaluator::classifyGraphics("Adreno 506"), PerformanceLevel::Mid);
    EXPECT_EQ(DevicePerformanceEvaluator::classifyGraphics("llvmpipe"), PerformanceLevel::High);
}

TEST(LayersTest, UnknownLayerLogsAndGivesMinusOne) {
    engine::Engine e;
    engine::LogCapture log;
    EXPECT_EQ(LayersNew::FindLayer("NoSuchLayer"), -1);
    EXPECT_TRUE(log.contains("Could not find layer 'NoSuchLayer'."));
    LayersNew::Init();
    EXPECT_EQ(LayersNew::Instance().CharacterNew, engine::Layers::nameToLayer("Character"));
    // Two failed lookups could also agree in the check above; the lower bound rules out -1.
    EXPECT_GE(LayersNew::Instance().CharacterNew, 8);
}

} // namespace

namespace {

TEST(HelpersTest, StoredDatesFallBackToTheDefault) {
    EXPECT_EQ(UtilsNew::StringToDateTime("", 42), 42);
    EXPECT_EQ(UtilsNew::StringToDateTime("not a date", 42), 42);
    const std::int64_t d = 1'700'000'000LL * 1'000'000LL;
    // Both sides are cut to whole seconds, so a fraction lost in the text would not matter. The
    // default 0 differs from the expected value, so a failed parse cannot pass.
    EXPECT_EQ(UtilsNew::StringToDateTime(PlayerInfoNew::FormatDateTime(d), 0) / 1'000'000, d / 1'000'000);
}

} // namespace
