/*
 * Checks that the newest good save survives when writes fail, slots are unusable or file times
 * mislead. Tests fill slots through trySave, break something, and then read back through load for
 * the winning save, payloadOf for a single slot, or snapshot for the raw bytes. A save puts two
 * copies in the ring, starting after the last slot the newest save used. Injected write faults are
 * global, so TearDown clears them before the base class cleans up.
 */
#include "engine/io/FileFaults.h"
#include "engine/io/PersistentData.h"
#include "game/core/FileUtilNew.h"
#include "profile/SlotFixture.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using Bytes = FileUtilNew::Bytes;

// The slot ring under the faults of a full disk, read-only files, folders in a slot's
// place and clocks that lie, each built in a scratch data folder.
class SlotFaultsTest : public SlotFixture {
protected:
    void TearDown() override {
        engine::FileFaults::clear();
        SlotFixture::TearDown();
    }

    // Moves the clock on ten seconds first, so successive saves have different times. Returns
    // false only for an IOError, whose message must also match; an exception of another type
    // escapes and fails the test.
    bool trySave(const std::string& text) {
        Bytes data(text.begin(), text.end());
        advance(10);
        try {
            FileUtilNew::Save(basePath(), &data, salt, 0, -1, 1, 5, std::nullopt, 0, 0);
            return true;
        } catch (const FileUtilNew::IOError& e) {
            EXPECT_STREQ(e.what(), "All attempts to write failed");
            return false;
        }
    }
    // A slot that yields no bytes gets no entry, so comparing two snapshots also compares which
    // slots could be read.
    std::map<int, Bytes> snapshot() const {
        std::map<int, Bytes> files;
        for (int n = 0; n < 5; ++n) {
            if (auto bytes = engine::PersistentData::readAllBytes(slot(n))) {
                files[n] = *bytes;
            }
        }
        return files;
    }
    // Makes writes to the given slots fail with an errno value; 0 lets other files through. The
    // set is copied into the hook because the hook runs after this call has returned.
    void failWrites(std::set<int> slots, int error) {
        engine::FileFaults::set([this, slots, error](const fs::path& file) {
            for (int n : slots) {
                if (file == slot(n)) {
                    return error;
                }
            }
            return 0;
        });
    }
    bool leftTemporaryFiles() const {
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            if (entry.path().extension() == ".tmp") {
                return true;
            }
        }
        return false;
    }
    // Five full slots: 0 and 1 hold "c", 2 and 3 "b", 4 "c".
    void fillRing() {
        // Two copies a save go round the ring: "a" to 0 and 1, "b" to 2 and 3, "c" to 4 and then
        // 0. A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(trySave("a"));
        ASSERT_TRUE(trySave("b"));
        ASSERT_TRUE(trySave("c"));
    }
};

TEST_F(SlotFaultsTest, AFullDiskNeverCostsACopy) {
    fillRing();
    const auto before = snapshot();
    // With all five slots refusing, a save has nowhere to fall back to and must report failure
    // with the old bytes untouched.
    failWrites({0, 1, 2, 3, 4}, ENOSPC);
    for (int exit = 0; exit < 3; ++exit) {
        EXPECT_FALSE(trySave("lost " + std::to_string(exit))) << "a save that wrote nothing is no success";
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(leftTemporaryFiles());
    EXPECT_EQ(load(), "c");
    engine::FileFaults::clear();
    EXPECT_TRUE(trySave("d")) << "the next save tries again";
    EXPECT_EQ(load(), "d");
}

TEST_F(SlotFaultsTest, TheRingPassesOverSlotsThatRefuseTheWrite) {
    struct Case {
        const char* name;
        std::function<void()> breakSlots; // breaks slots 0 and 2
        std::function<void()> mend;
    };
    // The breaks run after fillRing, because changing permissions or swapping a file for a folder
    // needs the slot to exist.
    const std::vector<Case> cases = {
        {"disk full on two slots",
         [this] {
             failWrites({0, 2}, ENOSPC);
         },
         [] { engine::FileFaults::clear(); }},
        {"read-only slots",
         [this] {
             for (int n : {0, 2}) {
                 fs::permissions(slot(n), fs::perms::owner_read | fs::perms::group_read);
             }
         },
         [this] {
             for (int n : {0, 2}) {
                 fs::permissions(slot(n), fs::perms::owner_read | fs::perms::owner_write);
             }
         }},
        {"folders in the slots' place",
         [this] {
             for (int n : {0, 2}) {
                 fs::remove(slot(n));
                 fs::create_directory(slot(n));
             }
         },
         [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty ring makes fillRing start at slot 0 again, whatever the previous case left
        // behind.
        for (int n = 0; n < 5; ++n) {
            fs::remove_all(slot(n));
        }
        fillRing(); // the newest copy is in slot 4
        const auto before = snapshot();
        c.breakSlots();
        for (int save = 0; save < 6; ++save) {
            const std::string text = "s" + std::to_string(save);
            ASSERT_TRUE(trySave(text));
            EXPECT_EQ(load(), text);
        }
        // Slots 1, 3 and 4 took turns; the broken ones kept what they held.
        for (int n : {1, 3, 4}) {
            // The last save, s5, fills two of the three working slots, so the third still holds
            // s4.
            EXPECT_TRUE(payloadOf(n) == "s5" || payloadOf(n) == "s4") << n << ": " << payloadOf(n);
        }
        auto after = snapshot();
        for (int n : {0, 2}) {
            // A folder has no bytes to compare, so a slot missing from either snapshot is passed
            // over.
            if (before.count(n) && after.count(n)) {
                EXPECT_EQ(after[n], before.at(n)) << n;
            }
        }
        // Needed before the next case: with the disk-full fault still set, its fillRing could not
        // write slots 0 and 2.
        c.mend();
        EXPECT_FALSE(leftTemporaryFiles());
    }
}

TEST_F(SlotFaultsTest, TheNewestSaveWinsWhateverTheFileTimes) {
    ASSERT_TRUE(trySave("a")); // 0 1
    ASSERT_TRUE(trySave("b")); // 2 3
    ASSERT_TRUE(trySave("c")); // 4 0
    // An older copy restored from a backup, or a clock that ran ahead, gives the older
    // save the newest time.
    const std::int64_t future = engine::Clock::utcNowMicros() + 400 * kDay;
    // Slots 2 and 3 hold "b", so a choice by file time would load "b" instead of "c".
    FileUtilNew::SetLastWriteTimeUtc(slot(2), future);
    FileUtilNew::SetLastWriteTimeUtc(slot(3), future);
    EXPECT_EQ(load(), "c");
    ASSERT_TRUE(trySave("d"));
    EXPECT_EQ(payloadOf(1), "d") << "the ring goes on after the newest save, not the newest file";
    EXPECT_EQ(payloadOf(2), "d");
    EXPECT_EQ(load(), "d");
}

TEST_F(SlotFaultsTest, FilesOfOlderBuildsLoadByTimeAndTheNextSaveOutranksThem) {
    // Containers as older builds wrote them: no generation after the payload.
    Bytes saltBytes(salt.begin(), salt.end());
    // The layout is digest length, SHA-1 over salt and payload, payload length, payload. 20 is the
    // size of a SHA-1 digest in bytes.
    auto oldContainer = [&](const std::string& payload) {
        Bytes data(payload.begin(), payload.end());
        engine::BinaryWriter w;
        w.writeInt32(20);
        w.writeBytes(ProfileStorage::sha1(saltBytes, data));
        w.writeInt32(static_cast<std::int32_t>(data.size()));
        w.writeBytes(data);
        return w.take();
    };
    const std::int64_t now = engine::Clock::utcNowMicros();
    const std::vector<std::pair<int, std::string>> old = {{0, "old"}, {1, "old"}, {2, "older"}};
    for (const auto& [n, text] : old) {
        FileUtilNew::WriteAllBytes(slot(n), oldContainer(text));
        // Adding n microseconds breaks the tie between the two "old" files: slot 1 is one
        // microsecond newer than slot 0, and slot 2 is about a day older. The next save therefore
        // starts at slot 2.
        FileUtilNew::SetLastWriteTimeUtc(slot(n), now - (text == "old" ? 1 : 2) * kDay + n);
    }
    EXPECT_EQ(load(), "old");
    ASSERT_TRUE(trySave("new"));
    EXPECT_EQ(payloadOf(2), "new") << "after the newest file by time, slot 1";
    EXPECT_EQ(payloadOf(3), "new");
    // A copy of an old file put back later has the newest time, but no generation.
    FileUtilNew::WriteAllBytes(slot(4), oldContainer("restored"));
    EXPECT_EQ(load(), "new");
}

} // namespace
