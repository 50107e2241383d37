#include "game/platform_sdk/AnalyticsJournal.h"

#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"
#include "game/platform_sdk/ZJson.h"

#include <chrono>
#include <memory>

namespace Zenpa {
namespace {
std::unique_ptr<AnalyticsJournal>& slot() {
    static std::unique_ptr<AnalyticsJournal> journal;
    return journal;
}
} // namespace

AnalyticsJournal& AnalyticsJournal::Instance() {
    if (!slot()) {
        slot() = std::make_unique<AnalyticsJournal>();
    }
    return *slot();
}

void AnalyticsJournal::ResetForTests() {
    slot().reset();
}

std::string AnalyticsJournal::Line(const std::string& category, const KVItems& fields, EventLevel level) {
    ZJson::Json line = ZJson::Json::object();
    line["category"] = category;
    line["fields"] = ZJson::ToJsonValue(fields);
    line["level"] = static_cast<int>(level);
    return line.dump();
}

void AnalyticsJournal::Append(const std::string& category, const KVItems& fields, EventLevel level) {
    // The stream stays open between events; it follows the data folder if that moves.
    const std::filesystem::path path = engine::PersistentData::file(kFileName);
    if (path != path_ || !out_.is_open()) {
        out_.close();
        out_.clear();
        path_ = path;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        out_.open(path, std::ios::app | std::ios::binary);
    }
    out_ << Line(category, fields, level) << '\n';
    // Written out at most twice a second: a reader sees the lines while the game runs,
    // and a frame that sends does not also wait for the disk.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFlush_ >= std::chrono::milliseconds(500)) {
        out_.flush();
        lastFlush_ = now;
    }
    if (!out_ && !warned_) {
        warned_ = true;
        engine::Log::warning("[Analytics] cannot write " + path.string() +
                             "; events still reach the channel");
    }
}

} // namespace Zenpa
