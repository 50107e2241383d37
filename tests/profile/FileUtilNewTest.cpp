/*
 * Checks how saves are stored in numbered files and recovered. A save wraps the payload in a
 * container with a salted digest and writes two copies into a ring of five slots, starting after
 * the file with the newest write time. Loading tries the newest file first and falls back to older
 * ones until a digest holds. Write times therefore carry the order, and the tests move the clock
 * on between saves. The last tests cover the binary tables and length-prefixed text.
 */
#include "game/core/FileUtilNew.h"

#include "game/core/CheckEncodingNew.h"
#include "game/core/PropTypeNew.h"
#include "profile/SlotFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Bytes = FileUtilNew::Bytes;

class FileUtilNewTest : public SlotFixture {
protected:
    // Saves the whole text: length -1 takes everything from offset 0. With 1 and 5 each save makes
    // two copies in a ring of five slots.
    void save(const std::string& text) {
        Bytes data(text.begin(), text.end());
        FileUtilNew::Save(basePath(), &data, salt, 0, -1, 1, 5, std::nullopt, 0, 0);
        // The next save needs a later write time, or the newest slot could not be told from the
        // others.
        advance(10);
    }
    // Flips the first payload byte, so that the digest no longer holds.
    void damage(const fs::path& file) const {
        Bytes bytes = FileUtilNew::ReadAllBytes(file);
        // Offset 28 is 4 bytes of digest length, 20 of digest and 4 of payload length.
        bytes.at(28) ^= 0xFF;
        // Rewriting would make this the newest file; putting the old time back keeps its place in
        // the order of slots.
        auto stamp = FileUtilNew::GetLastWriteTimeUtc(file);
        FileUtilNew::WriteAllBytes(file, bytes);
        FileUtilNew::SetLastWriteTimeUtc(file, stamp);
    }
};

// Each save starts one past the newest slot, modulo five: a fills 0 and 1, b 2 and 3, c 4 and 0, d
// 1 and 2. Slot 3 still holds b, so an older save stays available.
TEST_F(FileUtilNewTest, SavesRotateTwoSlotsAfterTheNewest) {
    save("a");
    EXPECT_EQ(payloadOf(0), "a");
    EXPECT_EQ(payloadOf(1), "a");
    save("b");
    EXPECT_EQ(payloadOf(2), "b");
    EXPECT_EQ(payloadOf(3), "b");
    save("c");
    EXPECT_EQ(payloadOf(4), "c");
    EXPECT_EQ(payloadOf(0), "c");
    save("d");
    EXPECT_EQ(payloadOf(1), "d");
    EXPECT_EQ(payloadOf(2), "d");
    EXPECT_EQ(payloadOf(3), "b");
    EXPECT_EQ(load(), "d");
}

TEST_F(FileUtilNewTest, ContainerLayoutIsDigestLengthDigestPayloadLengthPayloadThenGeneration) {
    save("xyz");
    save("xyz");
    // The second save fills slots 2 and 3, so the number stored in this copy is 2.
    Bytes file = FileUtilNew::ReadAllBytes(slot(2));
    // The last 32 bytes are 4 for the mark, 8 for the number and 20 for its digest, which makes 63
    // in all.
    ASSERT_EQ(file.size(), 4u + 20u + 4u + 3u + 32u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{20, 0, 0, 0}));
    std::string salted = salt + "xyz";
    // The digest covers the salt followed by the payload. The salt itself is not stored, so a
    // reader has to supply it.
    Bytes digest = CheckEncodingNew::ComputeSHA1(salted);
    EXPECT_EQ(Bytes(file.begin() + 4, file.begin() + 24), digest);
    EXPECT_EQ(Bytes(file.begin() + 24, file.begin() + 28), (Bytes{3, 0, 0, 0}));
    EXPECT_EQ(std::string(file.begin() + 28, file.begin() + 31), "xyz");
    // Past the payload, where older builds stop reading: "SGEN", the save's number, and
    // a digest binding the number to this copy.
    EXPECT_EQ(std::string(file.begin() + 31, file.begin() + 35), "SGEN");
    Bytes generation{2, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(file.begin() + 35, file.begin() + 43), generation);
    EXPECT_EQ(Bytes(file.begin() + 43, file.end()), ProfileStorage::sha1(digest, generation));
}

TEST_F(FileUtilNewTest, DamagedNewestSlotFallsBackAndTheNextSaveFollowsTheNewestFile) {
    save("a"); // 0 1
    save("b"); // 2 3
    save("c"); // 4 0
    save("d"); // 1 2
    save("e"); // 3 4
    damage(slot(4));
    EXPECT_EQ(load(), "e"); // slot 3, written in the same save
    damage(slot(3));
    EXPECT_EQ(load(), "d");
    // damage kept the write times, so slot 4 is still the newest file although unreadable, and f
    // goes to 0 and 1. Slot 2 keeps its copy of d, the last good save.
    save("f");
    EXPECT_EQ(payloadOf(0), "f");
    EXPECT_EQ(payloadOf(1), "f");
}

TEST_F(FileUtilNewTest, LoadTellsMissingFromCorrupt) {
    EXPECT_THROW(load(), FileUtilNew::FileNotFoundError);
    save("a");
    // Both copies of the only save have to be damaged, since one good copy would still load.
    damage(slot(0));
    damage(slot(1));
    // The missing-file handler stands first, so that error is told apart even if it is also an
    // IOError.
    try {
        load();
        FAIL();
    } catch (const FileUtilNew::FileNotFoundError&) {
        FAIL() << "corrupt files are not missing";
    } catch (const FileUtilNew::IOError& e) {
        EXPECT_STREQ(e.what(), "File is corrupt along with all redundant files");
    }
}

TEST_F(FileUtilNewTest, NewerPlainFileIsTriedFirstAndRestartsTheRing) {
    save("a");
    save("b");
    Bytes plain{'p'};
    // With both counts 0 the save goes to the unnumbered file, which is reported as slot -1. The
    // next ring save then starts at -1 + 1 = 0.
    FileUtilNew::Save(basePath(), &plain, salt, 0, -1, 0, 0, std::nullopt, 0, 0);
    EXPECT_TRUE(fs::exists(dir.path() / "playerdata"));
    EXPECT_EQ(FileUtilNew::GetMostRecentSlot(basePath(), false), -1);
    EXPECT_EQ(load(), "p");
    advance(10);
    save("c");
    EXPECT_EQ(payloadOf(0), "c");
    EXPECT_EQ(payloadOf(1), "c");
}

TEST_F(FileUtilNewTest, ClockSetBackMovesEveryCopyBehindNow) {
    save("a");
    save("b"); // slots 2 and 3 newest
    engine::Clock::setFake(utcMicros(2024, 7, 1));
    std::int64_t now = engine::Clock::utcNowMicros();
    // Both times are read before GetMostRecentSlot runs, because that call moves them.
    std::int64_t newestBefore = FileUtilNew::GetLastWriteTimeUtc(slot(3));
    std::int64_t olderBefore = FileUtilNew::GetLastWriteTimeUtc(slot(0));
    EXPECT_EQ(FileUtilNew::GetMostRecentSlot(basePath(), true), 3);
    // The newest copy ends at newest - (newest - now + 60 s), which is 60 s before now. Older
    // copies move by the same amount, so their order holds. Without the move, c would be written
    // with an earlier time than b and b would go on loading.
    std::int64_t shift = newestBefore - now + 60 * kSecond;
    EXPECT_EQ(FileUtilNew::GetLastWriteTimeUtc(slot(3)), newestBefore - shift);
    EXPECT_EQ(FileUtilNew::GetLastWriteTimeUtc(slot(0)), olderBefore - shift);
    save("c");
    EXPECT_EQ(payloadOf(4), "c");
    EXPECT_EQ(payloadOf(0), "c");
    EXPECT_EQ(load(), "c");
}

TEST_F(FileUtilNewTest, OnlyNumberedNamesAreSlots) {
    // playerdata.-1 must not count as a slot, because -1 stands for the unnumbered file.
    for (const char* name :
         {"playerdata.x", "playerdata.-1", "playerdata.1.bak", "playerdataold.3", "other.2"}) {
        dir.write(name, "junk");
    }
    EXPECT_TRUE(FileUtilNew::GetFilesForPath(basePath(), false).empty());
    EXPECT_EQ(FileUtilNew::GetSlotForPath("playerdata.4"), 4);
    EXPECT_EQ(FileUtilNew::GetSlotForPath("playerdata"), -1);
    EXPECT_EQ(FileUtilNew::GetSlotForPath("playerdata.x"), -1);
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(
        FileUtilNew::GetFilesForPath((dir.path() / "nofolder" / "playerdata").string(), false).empty());
}

TEST_F(FileUtilNewTest, ContainerValidity) {
    Bytes saltBytes(salt.begin(), salt.end());
    // The payload length is passed apart from the payload, so a container can claim a length it
    // does not hold while its digest fits the real bytes.
    auto container = [&](std::int32_t payloadLength, const std::string& payload, const std::string& extra) {
        engine::BinaryWriter w;
        Bytes digest = ProfileStorage::sha1(saltBytes, Bytes(payload.begin(), payload.end()));
        w.writeInt32(20);
        w.writeBytes(digest);
        w.writeInt32(payloadLength);
        w.writeBytes(Bytes(payload.begin(), payload.end()));
        w.writeBytes(Bytes(extra.begin(), extra.end()));
        return w.take();
    };
    fs::path f = dir.path() / "c";
    // Bytes after the payload do not spoil the container, so a file without the generation mark
    // still loads.
    FileUtilNew::WriteAllBytes(f, container(5, "hello", "trailing"));
    EXPECT_TRUE(FileUtilNew::TryLoadFile(f, saltBytes));
    EXPECT_FALSE(FileUtilNew::TryLoadFile(f, Bytes{'o', 't', 'h'})) << "another salt";
    FileUtilNew::WriteAllBytes(f, container(9, "hello", ""));
    EXPECT_FALSE(FileUtilNew::TryLoadFile(f, saltBytes)) << "payload cut short";
    FileUtilNew::WriteAllBytes(f, container(-1, "hello", ""));
    EXPECT_FALSE(FileUtilNew::TryLoadFile(f, saltBytes)) << "negative length";
    // These bytes read as a digest length of 2147483647 with nothing after it; the length has to
    // be checked against the file before it is used.
    FileUtilNew::WriteAllBytes(f, Bytes{0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_FALSE(FileUtilNew::TryLoadFile(f, saltBytes)) << "digest length beyond the file";
    EXPECT_FALSE(FileUtilNew::TryLoadFile(dir.path() / "missing", saltBytes));
}

TEST_F(FileUtilNewTest, SaveSucceedsWhenOneTargetCanBeWritten) {
    // The save aims at slots 0 and 1. Slot 1 is blocked, and the one good copy in slot 0 is
    // enough.
    for (int n : {1, 2, 3, 4}) {
        fs::create_directory(slot(n)); // folders in the way of every copy but one
    }
    save("a");
    EXPECT_EQ(payloadOf(0), "a");
    EXPECT_EQ(load(), "a");
    // Now a folder blocks each of the five slots, so no copy can be written and the save has to
    // throw.
    fs::remove(slot(0));
    fs::create_directory(slot(0));
    Bytes data{'b'};
    try {
        FileUtilNew::Save(basePath(), &data, salt, 0, -1, 1, 5, std::nullopt, 0, 0);
        FAIL();
    } catch (const FileUtilNew::IOError& e) {
        EXPECT_STREQ(e.what(), "All attempts to write failed");
    }
}

TEST_F(FileUtilNewTest, SaveArgumentsAreChecked) {
    Bytes data{1, 2, 3};
    auto expectArg = [&](const char* name, const Bytes* d, const std::string& path, int offset, int length) {
        try {
            FileUtilNew::Save(path, d, salt, offset, length, 1, 5, std::nullopt, 0, 0);
            ADD_FAILURE() << name;
        } catch (const FileUtilNew::ArgumentError& e) {
            EXPECT_STREQ(e.what(), name);
        }
    };
    expectArg("data", nullptr, basePath(), 0, -1);
    expectArg("path", &data, "", 0, -1);
    expectArg("offset", &data, basePath(), -1, -1);
    // Offset 2 and length 2 end at 4, past the three bytes. A length of -1 means up to the end,
    // but -2 is refused.
    expectArg("length", &data, basePath(), 2, 2);
    expectArg("length", &data, basePath(), 0, -2);
    FileUtilNew::Save(basePath(), &data, salt, 1, 2, 1, 5, std::nullopt, 0, 0);
    Bytes loaded = FileUtilNew::Load(basePath(), salt, std::nullopt, true);
    EXPECT_EQ(loaded, (Bytes{2, 3}));
}

TEST_F(FileUtilNewTest, EnumTablesReadBackAndRejectDamage) {
    engine::BinaryWriter w;
    std::vector<std::pair<PropTypeNew, int>> ints{{PropTypeNew::helmet, 3}, {PropTypeNew::flypack, -2}};
    FileUtilNew::WriteEnumIntDictionary(w, ints);
    std::vector<std::pair<PropTypeNew, std::string>> texts{{PropTypeNew::gem, "x"}};
    FileUtilNew::WriteEnumStringDictionary(w, texts);
    Bytes bytes = w.take();
    engine::BinaryReader r(bytes);
    auto readInts = FileUtilNew::ReadEnumIntDictionary<PropTypeNew>(r);
    EXPECT_EQ(readInts.at(PropTypeNew::flypack), -2);
    EXPECT_EQ(FileUtilNew::ReadEnumStringDictionary<PropTypeNew>(r).at(PropTypeNew::gem), "x");

    // Built by hand in the table's layout: a 32-bit count, then a name and a number for each
    // entry. HELMET matches helmet, so the error comes from nosuch.
    engine::BinaryWriter bad;
    bad.writeInt32(2);
    bad.writeString("HELMET"); // case does not matter
    bad.writeInt32(1);
    bad.writeString("nosuch");
    bad.writeInt32(1);
    Bytes badBytes = bad.take();
    engine::BinaryReader badReader(badBytes);
    EXPECT_THROW(FileUtilNew::ReadEnumIntDictionary<PropTypeNew>(badReader), FileUtilNew::IOError);

    // A count far beyond the data fails at once instead of reading garbage.
    Bytes huge{0xFF, 0xFF, 0xFF, 0x7F, 1, 'a', 1, 'b'};
    engine::BinaryReader hugeReader(huge);
    EXPECT_THROW(FileUtilNew::ReadEnumStringDictionary<PropTypeNew>(hugeReader), engine::EndOfStreamError);
    // A count of 1, then a text length in seven-bit groups: four groups of 127 and a last one of 7
    // give 2147483647, far past the end of the data.
    Bytes longText{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07};
    engine::BinaryReader textReader(longText);
    EXPECT_THROW(FileUtilNew::ReadStringStringDictionary(textReader), engine::EndOfStreamError);

    engine::BinaryWriter keyless;
    // Entries are written by name, and 99 belongs to no member, so the writer has no name to store
    // and throws.
    std::vector<std::pair<PropTypeNew, int>> notMember{{static_cast<PropTypeNew>(99), 1}};
    EXPECT_THROW(FileUtilNew::WriteEnumIntDictionary(keyless, notMember), FileUtilNew::IOError);
}

// 5 fits in one byte. 200 needs two: its low seven bits are 72, plus 128 to say that more follows,
// which gives 200 again, and 200 >> 7 gives 1. The first text takes bytes 0 to 5, so the second
// count starts at 6.
TEST_F(FileUtilNewTest, TextCountsAreSevenBitGroups) {
    engine::BinaryWriter w;
    w.writeString(std::string(5, 'a'));
    w.writeString(std::string(200, 'b'));
    const Bytes& b = w.bytes();
    EXPECT_EQ(b[0], 5);
    EXPECT_EQ(b[6], 200);
    EXPECT_EQ(b[7], 1);
    engine::BinaryReader r(b);
    EXPECT_EQ(r.readString(), std::string(5, 'a'));
    EXPECT_EQ(r.readString(), std::string(200, 'b'));
}

} // namespace
