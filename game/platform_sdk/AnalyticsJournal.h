#pragma once

#include "game/platform_sdk/EventLevel.h"
#include "game/platform_sdk/KVItems.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace Zenpa {

// A readable copy of what the game reports, for builds whose channel sends analytics
// nowhere: one JSON object per event and line, appended to "analytics.jsonl" in the
// data folder.
class AnalyticsJournal {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static AnalyticsJournal& Instance();
    static void ResetForTests();

    void Append(const std::string& category, const KVItems& fields, EventLevel level);
    // Writes out what is still buffered (the journal also does so at most twice a second
    // and when the process ends).
    void Flush() { out_.flush(); }
    static std::string Line(const std::string& category, const KVItems& fields, EventLevel level);

private:
    std::filesystem::path path_;
    std::ofstream out_;
    std::chrono::steady_clock::time_point lastFlush_{};
    bool warned_ = false;
};

} // namespace Zenpa
