/*
 * Checks a JSON wrapper from the outside: the wording of parse errors, the logging of the parse
 * that does not throw, key order through parse and dump, and the fallbacks of the typed getters.
 * Each test parses its own literal, so no document is shared between them.
 */
#include "engine/io/Json.h"

#include "engine/core/Log.h"
#include "engine/io/JsonError.h"

#include <gtest/gtest.h>

using engine::Json;
using engine::JsonError;

TEST(JsonTest, ParseErrorNamesSourceLineAndColumn) {
    try {
        // The stray brace follows two blanks, the four characters of the key with its colon, and
        // one more blank, which makes it column 8.
        Json::parse("{\n  \"a\": 1,\n  \"b\": }", "Json/Upgrades");
        FAIL() << "no error";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "Json/Upgrades: line 3, column 8: syntax error while parsing value - "
                               "unexpected '}'; expected '[', '{', or a literal");
    }
}

TEST(JsonTest, TryParseLogsOnceAndGivesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(Json::tryParse("[1,", "remote"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("remote: line 1"));
}

TEST(JsonTest, KeyOrderIsKept) {
    // The keys are out of alphabetical order at both levels, so a container that sorts them would
    // change the text.
    const char* text = R"({"z":1,"a":{"y":2,"b":3},"m":[]})";
    EXPECT_EQ(Json::dump(Json::parse(text, "t")), text);
}

TEST(JsonTest, TypedGettersFallBackOnMissingOrWrongKinds) {
    auto doc = Json::parse(
        R"({"i": 5, "f": 1.5, "whole": 4.0, "s": "x", "b": true, "big": 3000000000, "n": null})", "t");
    EXPECT_EQ(Json::getInt(doc, "i", -1), 5);
    // 4.0 has no fraction and counts as an integer, while 1.5 below gives the fallback instead of
    // being cut to 1.
    EXPECT_EQ(Json::getInt(doc, "whole", -1), 4);
    EXPECT_EQ(Json::getInt(doc, "f", -1), -1);
    EXPECT_EQ(Json::getInt(doc, "s", -1), -1);
    // 3000000000 is above 2147483647, so the 32-bit getter falls back and the 64-bit one reads it.
    EXPECT_EQ(Json::getInt(doc, "big", -1), -1);
    EXPECT_EQ(Json::getInt(doc, "n", -1), -1);
    EXPECT_EQ(Json::getInt(doc, "missing", -1), -1);
    EXPECT_EQ(Json::getInt64(doc, "big"), 3000000000);
    EXPECT_FLOAT_EQ(Json::getFloat(doc, "f"), 1.5f);
    EXPECT_DOUBLE_EQ(Json::getDouble(doc, "i"), 5.0);
    EXPECT_DOUBLE_EQ(Json::getDouble(doc, "s", 2.0), 2.0);
    EXPECT_TRUE(Json::getBool(doc, "b"));
    EXPECT_TRUE(Json::getBool(doc, "i", true));
    EXPECT_EQ(Json::getString(doc, "s"), "x");
    EXPECT_EQ(Json::getString(doc, "i", "d"), "d");
    // A root that is an array has no keys, and "0" is not taken as an index.
    EXPECT_EQ(Json::getInt(Json::parse("[5]", "t"), "0", -1), -1);
}
