/*
 * Pins down the byte format that BinaryWriter produces and BinaryReader accepts. Values go into a
 * writer's buffer, and a reader takes them back in the same order, since the stream carries no
 * type marks. The tests cover exact layouts, round trips, the variable-length count in front of
 * text, and the two kinds of failure: EndOfStreamError when data runs out and FormatError when the
 * bytes cannot be valid.
 */
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/EndOfStreamError.h"
#include "engine/io/FormatError.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::BinaryReader;
using engine::BinaryWriter;
using engine::EndOfStreamError;
using engine::FormatError;
using Bytes = std::vector<std::uint8_t>;

// The lowest byte comes first, so 0x1234 is stored as 34 12 and the float 1.0, whose bits are
// 0x3F800000, as 00 00 80 3F. Values follow each other without padding: 4 + 2 + 4 + 8 + 1 + 8 = 27
// bytes.
TEST(BinaryStreamTest, FixedWidthValuesAreLittleEndian) {
    BinaryWriter w;
    w.writeInt32(-2);
    w.writeUInt16(0x1234);
    w.writeFloat(1.0f);
    w.writeDouble(1.0);
    w.writeBool(true);
    w.writeInt64(0x0102030405060708);
    EXPECT_EQ(w.bytes(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0,
                                0,    0,    0xF0, 0x3F, 0x01, 8,    7,    6,    5,    4,    3, 2, 1}));
}

// Uses the extremes of several types, where a wrong sign or width would show. The reads have to
// repeat the order of the writes exactly.
TEST(BinaryStreamTest, EveryKindRoundTrips) {
    BinaryWriter w;
    w.writeByte(200);
    w.writeSByte(-100);
    w.writeBool(false);
    w.writeInt16(-31000);
    w.writeInt32(std::numeric_limits<std::int32_t>::min());
    w.writeUInt32(0xDEADBEEF);
    w.writeInt64(std::numeric_limits<std::int64_t>::min());
    w.writeUInt64(std::numeric_limits<std::uint64_t>::max());
    w.writeFloat(-0.25f);
    w.writeDouble(std::numeric_limits<double>::infinity());
    w.writeString("h\u00e9llo \u6e38\u620f");
    w.writeBytes(Bytes{9, 8});

    BinaryReader r(w.bytes());
    EXPECT_EQ(r.readByte(), 200);
    EXPECT_EQ(r.readSByte(), -100);
    EXPECT_FALSE(r.readBool());
    EXPECT_EQ(r.readInt16(), -31000);
    EXPECT_EQ(r.readInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.readUInt32(), 0xDEADBEEF);
    EXPECT_EQ(r.readInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(r.readUInt64(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(r.readFloat(), -0.25f);
    EXPECT_TRUE(std::isinf(r.readDouble()));
    EXPECT_EQ(r.readString(), "h\u00e9llo \u6e38\u620f");
    // writeBytes() stores no length, so the reader must be told how many bytes to take; text
    // carries its own count.
    EXPECT_EQ(r.readBytes(2), (Bytes{9, 8}));
    EXPECT_TRUE(r.atEnd());
}

// Each count byte holds seven bits, lowest first, and its top bit says that another byte follows.
// 200 is 72 + 1 * 128, giving 0x48 with the top bit set, 0xC8, then 0x01. The cases sit on both
// sides of the step from one byte to two at 128.
TEST(BinaryStreamTest, TextCountIsSevenBitsAtATime) {
    struct Case {
        std::size_t length;
        Bytes count;
    };
    const Case cases[] = {
        {0, {0x00}},         {5, {0x05}},         {127, {0x7F}},
        {128, {0x80, 0x01}}, {200, {0xC8, 0x01}}, {16384, {0x80, 0x80, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        BinaryWriter w;
        std::string text(c.length, 'a');
        w.writeString(text);
        ASSERT_EQ(w.size(), c.count.size() + c.length);
        EXPECT_EQ(Bytes(w.bytes().begin(), w.bytes().begin() + static_cast<long>(c.count.size())), c.count);
        BinaryReader r(w.bytes());
        EXPECT_EQ(r.readString(), text);
    }
}

// -1 is written as 32 set bits: four bytes carry 28 of them, and the last four make 0x0F.
TEST(BinaryStreamTest, NegativeCountTakesFiveBytes) {
    BinaryWriter w;
    w.write7BitEncodedInt(-1);
    EXPECT_EQ(w.bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
    BinaryReader r(w.bytes());
    EXPECT_EQ(r.read7BitEncodedInt(), -1);
}

TEST(BinaryStreamTest, StreamCutShortIsEndOfStream) {
    BinaryWriter w;
    w.writeInt32(7);
    w.writeString("hello");
    w.writeDouble(2.5);
    const Bytes full = w.take();
    // The full stream has 4 + (1 + 5) + 8 = 18 bytes, so cuts 0 to 17 end inside or just before
    // one of the values, and each must throw.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        BinaryReader r(std::span(full.data(), cut));
        EXPECT_THROW(
            {
                r.readInt32();
                r.readString();
                r.readDouble();
            },
            EndOfStreamError);
    }
}

TEST(BinaryStreamTest, MalformedOrAbsurdLengthsAreRefused) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool endOfStream; // else a format error
    };
    // The first count is well formed but promises far more than the 3 bytes left, so it counts as
    // running out of data. In a fifth byte only the low four bits fit into 32; 0x10 would be bit
    // 32 and is a format error. 0x0F there gives -1, which decodes but is no valid length.
    const Case cases[] = {
        {"count of 2^31-1 with 3 bytes left", {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b', 'c'}, true},
        {"count longer than five bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, false},
        {"fifth byte overflows 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x10}, false},
        {"negative text length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, false},
        {"count cut short", {0x80, 0x80}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryReader r(c.bytes);
        if (c.endOfStream) {
            EXPECT_THROW(r.readString(), EndOfStreamError);
        } else {
            EXPECT_THROW(r.readString(), FormatError);
        }
    }
}

TEST(BinaryStreamTest, ItemCountsAreCheckedAgainstWhatRemains) {
    BinaryWriter w;
    w.writeInt32(2);
    w.writeInt32(10);
    w.writeInt32(20);
    BinaryReader fits(w.bytes());
    // The argument is the smallest size of one item: 2 items of 4 bytes need exactly the 8 bytes
    // that remain.
    EXPECT_EQ(fits.readCount(4), 2);

    BinaryWriter huge;
    huge.writeInt32(1'000'000'000);
    huge.writeInt32(0);
    BinaryReader tooMany(huge.bytes());
    // A billion items of 2 bytes cannot fit in the 4 bytes left. Refusing the count here stops a
    // caller from reserving memory for it.
    EXPECT_THROW(tooMany.readCount(2), EndOfStreamError);

    BinaryWriter negative;
    negative.writeInt32(-1);
    BinaryReader below(negative.bytes());
    // A negative count is wrong however much data follows, hence the other error type.
    EXPECT_THROW(below.readCount(), FormatError);
}

TEST(BinaryStreamTest, FileRoundTrip) {
    TempDir temp;
    BinaryWriter w;
    w.writeString("slot");
    ASSERT_TRUE(w.saveToFile(temp.path() / "data.bin"));
    auto r = BinaryReader::fromFile(temp.path() / "data.bin");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->readString(), "slot");
    // A missing file gives an empty result and not an exception, so callers have to test it before
    // use.
    EXPECT_FALSE(BinaryReader::fromFile(temp.path() / "missing"));
}
