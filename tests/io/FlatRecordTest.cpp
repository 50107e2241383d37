/*
 * Checks reading and writing of JSON objects as records with named fields. FlatRecordReader treats
 * an absent or null field as an empty value but throws JsonError for a value of the wrong type,
 * naming record and field. FlatRecordWriter collects fields through chained write() calls, and its
 * dump() is parsed again to show that both sides agree.
 */
#include "engine/io/FlatRecordReader.h"
#include "engine/io/FlatRecordWriter.h"
#include "engine/io/JsonError.h"

#include <gtest/gtest.h>

using engine::FlatRecordReader;
using engine::FlatRecordWriter;
using engine::Json;
using engine::JsonError;

TEST(FlatRecordTest, PresentFieldsAreReadAndMissingOnesAreEmpty) {
    auto json = Json::parse(R"({"ForwardMaxSpeed": 300, "TouchSensitivity": 0.05, "state": true,
                                "version": "1.0.7", "GameDifficulty": null, "Unknown": [1]})",
                            "t");
    // The second argument names the record and serves as the prefix in error messages.
    FlatRecordReader r(json, "UndertrackRemote");
    EXPECT_EQ(r.readInt("ForwardMaxSpeed"), 300);
    EXPECT_FLOAT_EQ(r.readFloat("TouchSensitivity"), 0.05f);
    // A whole number is accepted where a float is read; the reverse, a fraction read as an
    // integer, is an error.
    EXPECT_FLOAT_EQ(r.readFloat("ForwardMaxSpeed"), 300.0f);
    EXPECT_TRUE(r.readBool("state"));
    EXPECT_EQ(r.readString("version"), "1.0.7");
    EXPECT_EQ(r.readInt("GameDifficulty"), 0);
    EXPECT_EQ(r.readInt("ForwardMinSpeed"), 0);
    EXPECT_FALSE(r.readBool("missing"));
    EXPECT_EQ(r.readString("missing"), "");
    EXPECT_TRUE(r.readIntList("missing").empty());
    // has() is false for a null field as well, so it cannot tell null from absent.
    EXPECT_FALSE(r.has("GameDifficulty"));
    EXPECT_TRUE(r.has("version"));
}

TEST(FlatRecordTest, WrongShapesAreErrorsNamingRecordAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each case spoils one field. 3000000000 is a whole number but exceeds the 32-bit limit of
    // 2147483647, so it must be refused rather than wrapped. There is no conversion between types
    // either: 1 is not true, and 107 is not text.
    const Case cases[] = {
        {R"({"ForwardMaxSpeed": "fast"})", "UndertrackRemote.ForwardMaxSpeed"},
        {R"({"ForwardMaxSpeed": 1.5})", "UndertrackRemote.ForwardMaxSpeed"},
        {R"({"ForwardMaxSpeed": 3000000000})", "UndertrackRemote.ForwardMaxSpeed"},
        {R"({"TouchSensitivity": "0.05"})", "UndertrackRemote.TouchSensitivity"},
        {R"({"state": 1})", "UndertrackRemote.state"},
        {R"({"version": 107})", "UndertrackRemote.version"},
        {R"({"Levels": [1, "2"]})", "UndertrackRemote.Levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto json = Json::parse(c.json, "t");
        FlatRecordReader r(json, "UndertrackRemote");
        // Fields absent from a case read as empty, so the calls before the spoiled one pass and
        // the error comes from the matching read.
        try {
            r.readInt("ForwardMaxSpeed");
            r.readFloat("TouchSensitivity");
            r.readBool("state");
            r.readString("version");
            r.readIntList("Levels");
            FAIL() << "no error";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The constructor itself refuses anything but an object. Here null is an error too, although a
    // null field is not.
    for (const char* notRecord : {"5", "[]", "\"x\"", "null"}) {
        auto json = Json::parse(notRecord, "t");
        EXPECT_THROW(FlatRecordReader(json, "UndertrackRemote"), JsonError) << notRecord;
    }
}

TEST(FlatRecordTest, ListsOfNestedRecords) {
    auto json =
        Json::parse(R"({"LstPrice": [{"name": "FrogMan", "price": 5000, "unlockType": "coins"}, {}]})", "t");
    FlatRecordReader r(json, "rolePrice");
    auto prices = r.readRecordList("LstPrice");
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[0].readString("name"), "FrogMan");
    EXPECT_EQ(prices[0].readInt("price"), 5000);
    // An empty object still counts as a record in the list, and its fields read as empty values.
    EXPECT_EQ(prices[1].readInt("price"), 0);
    EXPECT_TRUE(r.readRecordList("Other").empty());

    // The 7 is the second element, so the message must carry index 1, counted from zero.
    auto bad = Json::parse(R"({"LstPrice": [{"price": 1}, 7]})", "t");
    try {
        FlatRecordReader(bad, "rolePrice").readRecordList("LstPrice");
        FAIL() << "no error";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("rolePrice.LstPrice[1]"), std::string::npos) << e.what();
    }
}

TEST(FlatRecordTest, WriterRoundTripsThroughTheReaderInOrder) {
    FlatRecordWriter price;
    price.write("name", "FrogMan").write("price", 5000);
    FlatRecordWriter w;
    // "level" is written twice on purpose: the later value, 4, replaces 3, but the field keeps its
    // first place in the output.
    w.write("level", 3)
        .write("coins", std::int64_t{9'000'000'000})
        .write("speed", 1.25f)
        .write("on", true)
        .write("name", std::string("Jake"))
        .write("days", std::vector<int>{1, 2})
        .write("LstPrice", std::vector<FlatRecordWriter>{price})
        .write("level", 4);
    EXPECT_EQ(w.dump(), R"({"level":4,"coins":9000000000,"speed":1.25,"on":true,"name":"Jake","days":[1,2],)"
                        R"("LstPrice":[{"name":"FrogMan","price":5000}]})");

    auto json = Json::parse(w.dump(), "t");
    FlatRecordReader r(json, "record");
    EXPECT_EQ(r.readInt("level"), 4);
    // 9,000,000,000 does not fit in 32 bits, so it is both written and read back as a 64-bit
    // value.
    EXPECT_EQ(r.readInt64("coins"), 9'000'000'000);
    EXPECT_FLOAT_EQ(r.readFloat("speed"), 1.25f);
    EXPECT_TRUE(r.readBool("on"));
    EXPECT_EQ(r.readString("name"), "Jake");
    EXPECT_EQ(r.readIntList("days"), (std::vector<int>{1, 2}));
    EXPECT_EQ(r.readRecordList("LstPrice")[0].readInt("price"), 5000);
}
