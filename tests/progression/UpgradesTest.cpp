/*
 * Checks the upgrade table: how rows are read from JSON, how prices follow the player's mission
 * set, what the tier bar prints and which upgrade a video may offer. Rows live in a shared map
 * keyed by prop kind, filled either by the fixture's row helpers or by loading JSON. A price
 * depends on the row, on the player's current set and on the number of storyline sets, so the
 * price tests arrange all three before they ask.
 */
#include "engine/core/Log.h"
#include "progression/SpendingFixture.h"

#include <nlohmann/json.hpp>

namespace {

using P = PropTypeNew;
using Json = nlohmann::ordered_json;

struct UpgradesTest : SpendingFixture {
    // `sets` storyline sets, the player on set `current`.
    void missionSets(int sets, int current) {
        tables({{T::Jump, 5}, {T::Roll, 5}, {T::EarnCoin, 5}});
        // Fills the storyline with copies of the first set, because the number of sets matters to
        // the price and their content does not.
        TasksDataNew::LstSingleuseTask.resize(static_cast<std::size_t>(sets),
                                              TasksDataNew::LstSingleuseTask.front());
        // The manager is dropped after the list has changed, so that it is built anew from the
        // longer storyline.
        TasksManagerNew::ResetInstance();
        profile().InitCurrentTaskSet(current, 3, true);
    }
};

TEST_F(UpgradesTest, ThePriceRisesWithTheMissionSetClampedToTheStoryline) {
    // With this row the price is 500 plus 100 for each set passed: set 4 gives 900 and set 10
    // gives 1500. Set -1 counts as 0 and set 12 as 10, the size of the storyline.
    struct Case {
        int current;
        int expected;
    } cases[] = {{4, 900}, {12, 1500}, {-1, 500}, {0, 500}, {10, 1500}};
    for (const Case& c : cases) {
        missionSets(10, c.current);
        const auto& row = tieredRow(P::flypack, 100);
        EXPECT_EQ(row.getPrice(1), c.expected) << "set " << c.current;
        // -1 means that there is no price, here for a tier past the last one and for a negative
        // tier.
        EXPECT_EQ(row.getPrice(7), -1);
        EXPECT_EQ(row.getPrice(-1), -1);
    }
    UpgradesNew::upgrades[P::helmet] = {};
    EXPECT_EQ(UpgradesNew::upgrades[P::helmet].getPrice(0), -1) << "a row without prices";
}

TEST_F(UpgradesTest, ThePriceSaturatesInsteadOfWrapping) {
    missionSets(10, 10);
    // Ten steps of a billion are far beyond the largest int, 2147483647. A wrapped result could be
    // negative or cheap, so the price stops at the maximum.
    auto& row = tieredRow(P::flypack, 1'000'000'000);
    EXPECT_EQ(row.getPrice(1), std::numeric_limits<int>::max());
}

TEST_F(UpgradesTest, DurationsAndPricesAreReadByTheirJsonKind) {
    // Strings are split at '-', and the JSON type decides the rest. A float is one duration while
    // an integer gives none, and a price that is not a string gives an empty list. Empty text
    // reads as the single duration 0 but as no prices.
    struct Case {
        const char* row;
        std::optional<std::vector<float>> durations;
        std::vector<int> prices;
    } cases[] = {
        {R"({"durations": "5", "pricesRaw": "0-500-1000"})", std::vector<float>{5}, {0, 500, 1000}},
        {R"({"durations": 5.0, "pricesRaw": ""})", std::vector<float>{5}, {}},
        {R"({"durations": 5, "pricesRaw": 300})", std::nullopt, {}},
        {R"({"durations": "", "pricesRaw": null})", std::vector<float>{0}, {}},
        // '-' only separates, so no price can be negative.
        {R"({"durations": "10-12.5", "pricesRaw": "-5"})", std::vector<float>{10, 12.5f}, {0, 5}},
    };
    for (const Case& c : cases) {
        Json doc;
        doc["flypack"] = Json::parse(c.row);
        ASSERT_TRUE(UpgradesNew::LoadJson(doc)) << c.row;
        const auto& row = UpgradesNew::upgrades.at(P::flypack);
        EXPECT_EQ(row.durations, c.durations) << c.row;
        EXPECT_EQ(row.pricesRaw, c.prices) << c.row;
    }
}

TEST_F(UpgradesTest, ABadRowStopsTheLoadingAndKeepsTheRowsBeforeIt) {
    // The tables share a layout: a good helmet row, then a fault, then a row that would load. The
    // faults are an unknown kind, an unknown text name and a number given as a string. This relies
    // on ordered_json keeping the written order; a sorting type would put "chest" before "helmet".
    const char* bad[] = {R"({"helmet": {"pricesRaw": "300"}, "nosuchkind": {}, "chest": {}})",
                         R"({"helmet": {"pricesRaw": "300"}, "chest": {"name": "NO_SUCH_TEXT"}, "gem": {}})",
                         R"({"helmet": {"pricesRaw": "300"}, "chest": {"numberOfTiers": "7"}, "gem": {}})"};
    for (const char* text : bad) {
        engine::LogCapture log;
        EXPECT_FALSE(UpgradesNew::LoadJson(Json::parse(text))) << text;
        EXPECT_TRUE(log.contains("loading stops")) << text;
        // Just the helmet row remains, so the faulty row is not entered half read and the row
        // after it is not reached.
        EXPECT_EQ(UpgradesNew::upgrades.size(), 1u) << text;
        EXPECT_EQ(UpgradesNew::upgrades.count(P::helmet), 1u) << text;
    }
}

TEST_F(UpgradesTest, TheShippedTableHoldsEveryRowTheGameReads) {
    ASSERT_TRUE(UpgradesNew::LoadFile());
    // These kinds are bought tier by tier, so their prices and durations must both cover all seven
    // tiers. The kinds in the next loop merely have to exist.
    for (P kind : {P::flypack, P::supershoes, P::coinmagnet, P::doubleMultiplier}) {
        const UpgradeNew* row = UpgradesNew::Find(kind);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->numberOfTiers, 7);
        EXPECT_EQ(row->pricesRaw.size(), 7u);
        ASSERT_TRUE(row->durations);
        EXPECT_EQ(row->durations->size(), 7u);
        EXPECT_FALSE(row->iconName.empty());
        EXPECT_NE(row->name, LanguageKey::NULL_);
    }
    for (P kind : {P::gem, P::helmet, P::headstart500, P::headstart2000, P::scorebooster, P::chest,
                   P::skiptask1, P::skiptask2, P::skiptask3}) {
        ASSERT_NE(UpgradesNew::Find(kind), nullptr) << EnumText::name(kind);
    }
    EXPECT_GT(UpgradesNew::Find(P::helmet)->getPrice(0), 0);
    EXPECT_EQ(UpgradesNew::Find(P::headstart2000)->GetName(), LanguageKey::UPGRADES_MEGAHEADSTART_TWO_LINES);
}

TEST_F(UpgradesTest, TheTierBarPrintsWholeSecondsAndTheTopTierReadsMax) {
    // 12.5 and 13.5 are rounded to the even neighbour, 12 and 14.
    EXPECT_EQ(UpgradeNew::DurationText(12.5f), "12s");
    EXPECT_EQ(UpgradeNew::DurationText(13.5f), "14s");
    EXPECT_EQ(UpgradeNew::DurationText(10.0f), "10s");
    const auto& row = tieredRow(P::coinmagnet);
    EXPECT_EQ(row.PriceText(0), "500");
    EXPECT_EQ(row.PriceText(5), "16000");
    // Tier 6 is the last of seven, with nothing further to buy. Its duration is still valid, while
    // tier 7 is past the end and yields 0.
    EXPECT_EQ(row.PriceText(6), "Max");
    EXPECT_EQ(row.DurationAt(6), 20);
    EXPECT_EQ(row.DurationAt(7), 0);
    EXPECT_EQ(consumableRow(P::scorebooster, 3000).PriceText(0), "3000");
}

TEST_F(UpgradesTest, TheVideoOfferGoesOnlyToALowTier) {
    // At tier 3 no kind qualifies for the offer, so the draw is not even called and `asked` stays
    // 0.
    for (P kind : UpgradesNew::kTieredKinds) {
        profile().upgradeTiers[kind] = 3;
    }
    int asked = 0;
    // Takes the place of the random choice: it notes how many candidates it was offered and picks
    // the first.
    auto draw = [&](int count) {
        asked = count;
        return 0;
    };
    EXPECT_EQ(UpgradesNew::ChooseFreeType(draw), P::_notset);
    EXPECT_EQ(asked, 0);
    // Tiers 2 and 0 both count as low, which makes two candidates. Index 0 is supershoes and the
    // last index is coinmagnet, so the draw's result selects directly from that list.
    profile().upgradeTiers[P::coinmagnet] = 2;
    profile().upgradeTiers[P::supershoes] = 0;
    EXPECT_EQ(UpgradesNew::ChooseFreeType(draw), P::supershoes);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(UpgradesNew::ChooseFreeType([](int n) { return n - 1; }), P::coinmagnet);
    EXPECT_FALSE(profile().CheckIfFreeUpgrade()) << "the video look is never offered";
}

} // namespace
