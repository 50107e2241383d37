#pragma once

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

// The engine's log. Lines go to stderr (from the minimum level up) and to every
// attached sink; tests attach a LogCapture to see what was written.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view message);
    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }

    // Builds a message from any streamable pieces: Log::format("x=", x, " y=", y).
    template <class... Parts> static std::string format(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }

    static int addSink(Sink sink);
    static void removeSink(int id);
    static void setConsoleLevel(LogLevel level);
    static LogLevel consoleLevel();
    // The most recent lines, newest last, for the debug overlay.
    static std::vector<std::string> recent(std::size_t count);
};

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    std::size_t count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    int sink_ = 0;
    std::vector<Line> lines_;
};

} // namespace engine
