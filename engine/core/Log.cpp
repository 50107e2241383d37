/*
 * Sends a message to stderr, to a history of the last 200 lines and to the attached sinks, in that
 * order. The static methods share one state object created on first use, so logging also works
 * during static initialisation. LogCapture is a sink tied to the lifetime of an object.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    std::deque<std::string> recent;
};

LogState& state() {
    static LogState s;
    return s;
}

constexpr std::size_t kRecentLines = 200;

} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    if (level >= s.consoleLevel) {
        // A string_view need not end in a zero byte, so its length is passed along for %.*s.
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    s.recent.emplace_back(message);
    if (s.recent.size() > kRecentLines) {
        s.recent.pop_front();
    }
    // Copy so a sink may detach itself while it is called.
    auto sinks = s.sinks;
    // Sinks run in the order of their ids, which is the order they were added. One added during
    // this loop is not in the copy and misses the current message.
    for (auto& [id, sink] : sinks) {
        sink(level, message);
    }
}

int Log::addSink(Sink sink) {
    auto& s = state();
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    state().sinks.erase(id);
}
void Log::setConsoleLevel(LogLevel level) {
    state().consoleLevel = level;
}
LogLevel Log::consoleLevel() {
    return state().consoleLevel;
}

std::vector<std::string> Log::recent(std::size_t count) {
    auto& r = state().recent;
    // Capped so the start iterator cannot move before the beginning: asking for 10 of 3 lines
    // returns all 3.
    std::size_t n = std::min(count, r.size());
    return {r.end() - static_cast<std::ptrdiff_t>(n), r.end()};
}

LogCapture::LogCapture() {
    // The lambda holds this, so the object must stay at one address until its destructor removes
    // the sink.
    sink_ = Log::addSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::removeSink(sink_);
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::size_t LogCapture::count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& line : lines_) {
        n += line.level == level ? 1 : 0;
    }
    return n;
}

} // namespace engine
