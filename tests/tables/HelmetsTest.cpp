/*
 * Checks the helmet tables, which are built from two text files: the records by name and a list
 * that sets their order. files() writes both, HelmetsBase::Load() reads the records first and the
 * order second, and the tests look at the static helmData and helmOrder it leaves behind. As those
 * outlive a test, they are reset around each one. Other tests parse a single record directly, or
 * save the tables and load them again.
 */
#include "AssetFolder.h"
#include "engine/core/Log.h"
#include "game/core/HelmetsNew.h"

#include <gtest/gtest.h>

using Helm = HelmetsBase::Helm;
using HelmType = HelmetsBase::HelmType;

namespace {

class HelmetsTest : public ::testing::Test {
protected:
    void SetUp() override { HelmetsBase::Reset(); }
    void TearDown() override { HelmetsBase::Reset(); }
    void files(const std::string& records, const std::string& order) {
        assets.write("Text/Helm.txt", records);
        assets.write("Text/HelmOrder.txt", order);
    }
    AssetFolder assets;
};

// Each record is JSON text held in a string of the outer object, hence the escaped quotes. The
// adjacent literals join into one document.
const char* kTwoBoards =
    R"({"normal": "{\"name\":\"HOVERBOARDS_HOVERBOARD\",\"price\":0}",)"
    R"( "star": "{\"name\":\"HOVERBOARDS_STARBOARD\",\"price\":12000,\"unlockType\":\"coins\",\"level\":4,\"useMagent\":true}"})";

TEST_F(HelmetsTest, LoadsRecordsInTheOrderFilesOrder) {
    files(kTwoBoards, R"(["star", "normal"])");
    ASSERT_TRUE(HelmetsBase::Load());
    ASSERT_EQ(HelmetsBase::helmData.size(), 2u);
    ASSERT_TRUE(HelmetsBase::helmOrder);
    // The records file has normal first, so this sequence can only come from the order file.
    EXPECT_EQ(*HelmetsBase::helmOrder, (std::vector{HelmType::star, HelmType::normal}));
    const Helm& star = HelmetsBase::helmData.at(HelmType::star);
    EXPECT_EQ(star.name, LanguageKey::HOVERBOARDS_STARBOARD);
    EXPECT_EQ(star.price, 12000);
    EXPECT_EQ(star.unlockType, HelmetsBase::UnlockTypeNew::coins);
    EXPECT_EQ(star.level, 4);
    EXPECT_TRUE(star.useMagent);
    EXPECT_FALSE(star.useMutiplier);
}

TEST_F(HelmetsTest, LoadErrorsStopWhereTheyAreFound) {
    struct Case {
        std::string records, order, logged;
        // How many records were stored before the failure. With "normal" and then "Normal" it is
        // 1: names are case-sensitive, and the first record stays.
        std::size_t records_kept;
        // True once all records were read and the order list was begun, even if an entry of that
        // list then failed.
        bool orderMade;
    } cases[] = {
        {R"({"normal": "{}", "Normal": "{}"})", R"(["normal"])", "Normal is not a membor of HelmType!", 1,
         false},
        {kTwoBoards, R"(["bouncer", "star", "bouncer"])", "bouncer has exist!", 2, true},
        {kTwoBoards, R"(["star", "Star"])", "Star is not a membor of HelmType!", 2, true},
        {R"({"normal": {"price": 1}})", R"(["normal"])", "normal: the record", 0, false},
        {R"({"normal": "{\"price\": 2.5}"})", R"(["normal"])", "normal: the record", 0, false},
        {R"({"normal": "{\"useMagent\": \"yes\"}"})", R"(["normal"])", "normal: the record", 0, false},
        {kTwoBoards, R"(["star", 3])", "3 is not a membor of HelmType!", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records + " / " + c.order);
        HelmetsBase::Reset();
        files(c.records, c.order);
        engine::LogCapture log;
        EXPECT_FALSE(HelmetsBase::Load());
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(HelmetsBase::helmData.size(), c.records_kept);
        EXPECT_EQ(HelmetsBase::helmOrder.has_value(), c.orderMade);
    }
}

TEST_F(HelmetsTest, MissingFilesAndEmptyDocuments) {
    EXPECT_FALSE(HelmetsBase::Load());
    EXPECT_FALSE(HelmetsBase::helmOrder) << "no records read, so no order yet";
    assets.write("Text/Helm.txt", kTwoBoards);
    // The records are good but the order file is missing: the load fails, yet leaves an empty
    // order instead of none.
    EXPECT_FALSE(HelmetsBase::Load());
    ASSERT_TRUE(HelmetsBase::helmOrder);
    EXPECT_TRUE(HelmetsBase::helmOrder->empty());
    assets.write("Text/HelmOrder.txt", "[]");
    // An order list without entries counts as a failure too, as does a records file without
    // records below.
    EXPECT_FALSE(HelmetsBase::Load());
    assets.write("Text/Helm.txt", "{}");
    EXPECT_FALSE(HelmetsBase::Load());
}

TEST_F(HelmetsTest, UnknownNamesInsideARecordFallBackToZero) {
    engine::LogCapture log;
    auto helm = Helm::Parse(R"({"unlockType": "gems", "name": "NO_KEY", "price": 5})");
    ASSERT_TRUE(helm);
    EXPECT_EQ(helm->unlockType, HelmetsBase::UnlockTypeNew::alwaysUnlocked);
    EXPECT_EQ(helm->name, LanguageKey::NULL_);
    EXPECT_EQ(helm->price, 5);
    EXPECT_TRUE(log.contains("gems is not one of UnlockTypeNew!"));
    EXPECT_TRUE(log.contains("NO_KEY is not one of StringID!"));
    // Here an empty object is a valid record with every field at its default.
    EXPECT_EQ(Helm::Parse("{}"), Helm{});
    // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1.
    EXPECT_EQ(Helm::Parse(R"({"price": 4294967297})")->price, 1) << "narrowed like a 64-bit cast";
}

TEST_F(HelmetsTest, SaveThenLoadGivesTheSameTable) {
    files(kTwoBoards, R"(["star", "normal"])");
    ASSERT_TRUE(HelmetsBase::Load());
    // Copies, because Reset() below clears the static tables they are compared with.
    auto data = HelmetsBase::helmData;
    auto order = *HelmetsBase::helmOrder;
    // Building this moves the loader's root to its own folder; it is destroyed before the
    // fixture's folder, so the roots are put back in the right order.
    AssetFolder out;
    ASSERT_TRUE(HelmetsBase::Save(out.path()));
    HelmetsBase::Reset();
    // Save() puts its files under a Resources folder inside the path it is given, so the root has
    // to point there.
    engine::Resources::setRoot(out.path() / "Resources");
    ASSERT_TRUE(HelmetsBase::Load());
    EXPECT_EQ(HelmetsBase::helmData, data);
    EXPECT_EQ(*HelmetsBase::helmOrder, order);
    HelmetsBase::Reset();
    // With the tables reset there is nothing to write, and Save() reports failure.
    EXPECT_FALSE(HelmetsBase::Save(out.path()));
}

} // namespace
