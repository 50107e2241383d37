#include "engine/io/PersistentData.h"
#include "fuzz/FuzzTargets.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(__FILE__).parent_path() / "corpus";

// Every input kept under corpus/<target>/ (the seeds and each one that ever crashed a
// loader) runs through its loader again; under the sanitizers a return of the fault
// fails here.
TEST(FuzzCorpus, EveryKeptInputLoadsWithoutFault) {
    ASSERT_TRUE(fs::is_directory(kCorpus));
    std::size_t replayed = 0;
    for (const auto& [name, target] : fuzz::targets()) {
        ASSERT_TRUE(fs::is_directory(kCorpus / name)) << "no corpus for " << name;
        for (const auto& entry : fs::directory_iterator(kCorpus / name)) {
            SCOPED_TRACE(entry.path().string());
            auto bytes = engine::PersistentData::readAllBytes(entry.path());
            ASSERT_TRUE(bytes);
            target(bytes->data(), bytes->size());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u);
}

} // namespace
