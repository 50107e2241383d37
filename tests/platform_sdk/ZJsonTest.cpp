/*
 * Pins down the value and listener helpers of the platform layer. The first half checks how values
 * become JSON and come back, how they convert to numbers, and how lists and dictionaries are
 * prepared for tracking. The second half checks that payment and advertising callbacks reach
 * whoever listens and do no harm when nobody does. Written JSON is compared as whole text, so key
 * order and number spelling are part of the result.
 */
#include "game/platform_sdk/ZJson.h"

#include "engine/core/Log.h"
#include "game/platform_sdk/ADResultHandler.h"
#include "game/platform_sdk/ActionHandler.h"
#include "game/platform_sdk/BaskSdkListener.h"
#include "game/platform_sdk/Extension.h"
#include "game/platform_sdk/KVItemsExtension.h"
#include "game/platform_sdk/PayResultListener.h"
#include "game/platform_sdk/ZJsonObject.h"
#include "game/platform_sdk/ZenpaSdk.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Zenpa;

namespace {

TEST(ZJsonTest, WritesCompactJsonInInsertionOrder) {
    KVItems items{{"b", std::int32_t{1}}, {"a", nullptr}, {"t", "x"}, {"f", true}, {"d", 0.25}};
    EXPECT_EQ(ZJson::ToJson(items), R"({"b":1,"a":null,"t":"x","f":true,"d":0.25})");
    EXPECT_EQ(ZJson::ToJson(KVItems{{"a", std::int32_t{1}}, {"b", nullptr}}), R"({"a":1,"b":null})");
    const float third = 1.0f / 3.0f;
    // Parses the text as a double and narrows it again, so the writer must give enough digits for
    // a float; 1/3 has no exact binary form.
    const double back = ZJson::Json::parse(ZJson::ToJson(SdkValue(third))).get<double>();
    EXPECT_EQ(static_cast<float>(back), third) << "a float reads back to the same value";
}

// JSON has one number type, so the reader picks the kind: 5 becomes a 64-bit integer and 1.5 a
// double. A valid array is refused just like broken text, because the top level has to be an
// object.
TEST(ZJsonTest, ReadsIntegralNumbersAs64BitIntegers) {
    const ZJsonObject o = ZJsonObject::FromJson(R"({"n": 5, "x": 1.5, "s": "t", "b": false, "z": null})");
    EXPECT_TRUE(o.Get("n").is<std::int64_t>());
    EXPECT_EQ(o.Get("n"), SdkValue(std::int64_t{5}));
    EXPECT_TRUE(o.Get("x").is<double>());
    EXPECT_EQ(o.Get("s"), SdkValue("t"));
    EXPECT_EQ(o.Get("b"), SdkValue(false));
    EXPECT_TRUE(o.Get("z").isNull());
    EXPECT_THROW(ZJsonObject::FromJson("[1,2]"), std::exception);
    EXPECT_THROW(ZJsonObject::FromJson("{oops"), std::exception);
    EXPECT_EQ(ZJson::FromJson<ProductInfo>(R"({"id":"p1","type":2})").type, 2);
}

TEST(ZJsonTest, ConversionsTakeTheExactKindOrItsText) {
    EXPECT_EQ(Extension::ToZInt(SdkValue("12")), 12);
    EXPECT_EQ(Extension::ToZInt(SdkValue(std::int64_t{5})), 5) << "a long goes through its text";
    EXPECT_THROW(Extension::ToZInt(SdkValue("1.5")), std::invalid_argument);
    EXPECT_THROW(Extension::ToZInt(SdkValue(std::int64_t{5'000'000'000})), std::invalid_argument);
    EXPECT_THROW(Extension::ToZInt(SdkValue(nullptr)), std::invalid_argument);
    EXPECT_THROW(Extension::ToZInt(SdkValue("")), std::invalid_argument);
    EXPECT_EQ(Extension::ToZLong(SdkValue("-9000000000")), -9'000'000'000LL);
    EXPECT_DOUBLE_EQ(Extension::ToZDouble(SdkValue("2.5")), 2.5);
    EXPECT_FLOAT_EQ(Extension::ToZFloat(SdkValue(0.5)), 0.5f);
    EXPECT_TRUE(Extension::ToZBool(SdkValue(true)));
    EXPECT_THROW(Extension::ToZBool(SdkValue("true")), std::invalid_argument);
}

// Null becomes the number 1, a flag its word, and an unsigned 7 the text "7", whereas the signed 7
// stays a number.
TEST(ZJsonTest, TrackDictionaryKeepsNumbersAndSpellsTheRest) {
    const KVItems out = KVItemsExtension::ToTrackDictionaryData(
        KVItems{{"x", nullptr}, {"y", true}, {"i", std::int64_t{7}}, {"u", std::uint64_t{7}}, {"t", "v"}});
    EXPECT_EQ(ZJson::ToJson(out), R"({"x":1,"y":"true","i":7,"u":"7","t":"v"})");
}

// The seven entries are read as pairs: a with 1 is kept, the pairs holding 2 and 3 have no usable
// key, and b has no partner.
TEST(ZJsonTest, ObjectsToKvItemsSkipsKeylessPairsAndTheUnpairedTail) {
    const std::vector<SdkValue> list{"a",     std::int32_t{1}, "", std::int32_t{2},
                                     nullptr, std::int32_t{3}, "b"};
    EXPECT_EQ(ZJson::ToJson(ZenpaSdk::ObjectsToKvItems(list)), R"({"a":1})");
    EXPECT_TRUE(ZenpaSdk::ObjectsToKvItems(nullptr).empty());
}

// The last argument of Invoke asks for clearing. Two calls with false both get through, making 2;
// with true the first call brings the count to 3 and empties the handler, so the second does
// nothing.
TEST(ListenersTest, ActionHandlerLetsOneAnswerThroughWhenClearing) {
    int calls = 0;
    ActionHandler<> keep([&] { ++calls; });
    keep.Invoke(false);
    keep.Invoke(false);
    EXPECT_EQ(calls, 2);
    ActionHandler<std::string> once([&](std::string) { ++calls; });
    once.Invoke("a", true);
    once.Invoke("b", true);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(once.Complete);
}

// Takes the whole result as one record. The using line is needed because overriding one
// OnPayResult would hide the base's other overloads of that name.
struct RecordReceiver : PayResultListener {
    using PayResultListener::OnPayResult;
    void OnPayResult(const PayResult& r) override { last = r; }
    PayResult last;
};
// Takes the result as separate arguments, a form that has no token.
struct LooseReceiver : IOnPayResult {
    void OnPayResult(bool, const std::string& p, const std::string&, const std::string& code,
                     const std::string&) override {
        product = p;
        failedCode = code;
    }
    std::string product, failedCode;
};

// The same six-argument call feeds both receivers: the record keeps the token, while the loose
// form gets the product and failure code without it.
TEST(ListenersTest, PayResultsReachTheReceiverInItsOwnForm) {
    auto full = std::make_shared<RecordReceiver>();
    BaskSdkListener(full, nullptr).InvokeOnPayResult(false, "p", "o", "tok", "", "m");
    EXPECT_EQ(full->last.token, "tok");
    EXPECT_EQ(full->last.failedCode, "");
    auto loose = std::make_shared<LooseReceiver>();
    BaskSdkListener(loose, nullptr).InvokeOnPayResult(true, "p", "o", "tok", "c", "m");
    EXPECT_EQ(loose->product, "p");
    EXPECT_EQ(loose->failedCode, "c");
    BaskSdkListener(nullptr, nullptr).InvokeOnPayResult(true, "p", "o", "t", "", ""); // dropped
    BaskSdkListener(nullptr, nullptr).InvokeOnGiftResult(true, 1, "g");
}

// Three closings write three lines: before subscribing, while subscribed and after unsubscribing.
// The counter sees only the middle one.
TEST(ListenersTest, AdHandlersWriteTheirLineWhetherOrNotAnyoneListens) {
    ADResultHandler handler("VideoHandler");
    ZenpaSdk::SetLogMode(true);
    engine::LogCapture log;
    handler.InvokeOnAdClosed();
    int closed = 0;
    const auto h = handler.SubscribeOnAdClosed([&] { ++closed; });
    handler.InvokeOnAdClosed();
    handler.UnsubscribeOnAdClosed(h);
    handler.InvokeOnAdClosed();
    // Log mode is static, so it is switched off again before later tests run.
    ZenpaSdk::SetLogMode(false);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("[ZENPA_LUDRA] VideoHandler OnAdClosed"));
}

} // namespace
