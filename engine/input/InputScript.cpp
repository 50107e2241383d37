/*
 * Reads a text of gestures into entries sorted by frame, and turns a single entry into calls on a
 * SyntheticInput. Each line is stripped of its comment and split into words; the first word is the
 * frame, the second picks the gesture, and LineParser fits the rest into the entry. An empty
 * reason string means success throughout the line parser, and the first line that fails ends the
 * whole parse. Parsing plays nothing: the owner of the script calls apply for each entry when its
 * frame comes.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// A gesture longer than this is a typo, not a plan; it would only stall the queue.
constexpr int kMaxFrames = 100000;
// Every gesture frame is queued ahead as a touch step, so the script as a whole is
// bounded too: about an hour and a half of gestures at 60 frames a second.
constexpr std::uint64_t kMaxTotalFrames = 300000;

// The words are views into the line, so they hold only as long as the script text does. A carriage
// return counts as a blank, which lets files with Windows line ends parse.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The whole word must be used up: "12x" stops at the x and fails. from_chars also refuses a
// leading plus sign, a minus sign for unsigned types, and values too large for T.
template <class T> bool parseNumber(std::string_view word, T& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A number outside the range is still written to out before false is returned, so out must not be
// used after a failure.
bool parseFrames(std::string_view word, int& out) {
    return parseNumber(word, out) && out >= 1 && out <= kMaxFrames;
}

// from_chars accepts "inf" and "nan" for floats, which are no use as a place on the screen.
bool parseCoordinate(std::string_view word, float& out) {
    return parseNumber(word, out) && std::isfinite(out);
}

std::string lowerCase(std::string_view word) {
    std::string out(word);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // bytes above 0x7F would give where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<SwipeDirection> parseDirection(std::string_view word) {
    std::string w = lowerCase(word);
    if (w == "up") {
        return SwipeDirection::Up;
    }
    if (w == "down") {
        return SwipeDirection::Down;
    }
    if (w == "left") {
        return SwipeDirection::Left;
    }
    if (w == "right") {
        return SwipeDirection::Right;
    }
    return std::nullopt;
}

// Reads the arguments after the gesture name; returns the reason when they do not fit.
class LineParser {
public:
    // Keeps a reference to the entry and fills it while parsing, so after a failure the entry may
    // be half written and the caller must discard it.
    LineParser(std::vector<std::string_view> args, InputScript::Entry& entry)
        : args_(std::move(args)), e_(entry) {}

    std::string parse(std::string_view name) {
        std::string n = lowerCase(name);
        if (n == "swipe") {
            return swipe();
        }
        if (n == "drag") {
            return drag();
        }
        if (n == "tap" || n == "doubletap" || n == "press") {
            e_.kind = n == "tap" ? InputScript::Kind::Tap
                                 : (n == "press" ? InputScript::Kind::Press : InputScript::Kind::DoubleTap);
            // Without a position hasPosition stays false, and apply then uses the screen centre.
            return optionalPosition(0);
        }
        if (n == "hold") {
            return hold();
        }
        if (n == "move") {
            e_.kind = InputScript::Kind::Move;
            return args_.size() == 2 ? position(0, e_.position) : "move needs a position (x y)";
        }
        if (n == "release" || n == "cancel") {
            e_.kind = n == "release" ? InputScript::Kind::Release : InputScript::Kind::Cancel;
            return args_.empty() ? "" : n + " takes no arguments";
        }
        if (n == "key") {
            return key();
        }
        return "unknown gesture '" + std::string(name) + "'";
    }

private:
    // Reads two arguments without checking that they exist; callers must have tested the argument
    // count first.
    std::string position(std::size_t at, glm::vec2& out) {
        if (!parseCoordinate(args_[at], out.x) || !parseCoordinate(args_[at + 1], out.y)) {
            return "bad position '" + std::string(args_[at]) + " " + std::string(args_[at + 1]) + "'";
        }
        e_.hasPosition = true;
        return "";
    }
    std::string optionalPosition(std::size_t at) {
        if (args_.size() == at) {
            return "";
        }
        if (args_.size() != at + 2) {
            return "expected a position (x y) or nothing";
        }
        return position(at, e_.position);
    }
    // A missing optional count leaves e_.frames alone, so each caller sets its default before
    // calling: "swipe left" keeps kSwipeFrames, "swipe left 12" ends with 12.
    std::string frames(std::size_t at, bool optional) {
        if (args_.size() <= at) {
            return optional ? "" : "missing frame count";
        }
        if (!parseFrames(args_[at], e_.frames)) {
            return "bad frame count '" + std::string(args_[at]) + "'";
        }
        return "";
    }
    std::string swipe() {
        e_.kind = InputScript::Kind::Swipe;
        e_.frames = SyntheticInput::kSwipeFrames;
        if (args_.empty() || args_.size() > 2) {
            return "swipe needs a direction (left, right, up, down) and optionally frames";
        }
        auto d = parseDirection(args_[0]);
        if (!d) {
            return "unknown swipe direction '" + std::string(args_[0]) + "'";
        }
        e_.direction = *d;
        return frames(1, true);
    }
    std::string drag() {
        e_.kind = InputScript::Kind::Drag;
        e_.frames = SyntheticInput::kSwipeFrames;
        if (args_.size() != 4 && args_.size() != 5) {
            return "drag needs x1 y1 x2 y2 and optionally frames";
        }
        if (auto err = position(0, e_.position); !err.empty()) {
            return err;
        }
        if (auto err = position(2, e_.to); !err.empty()) {
            return err;
        }
        return frames(4, true);
    }
    std::string hold() {
        e_.kind = InputScript::Kind::Hold;
        // Two arguments would be a frame count and half a position, so only one or three fit. In
        // "hold 30 640 360" the count is argument 0 and the position starts at argument 1.
        if (args_.size() != 1 && args_.size() != 3) {
            return "hold needs frames and optionally a position (x y)";
        }
        if (auto err = frames(0, false); !err.empty()) {
            return err;
        }
        return args_.size() == 3 ? position(1, e_.position) : "";
    }
    std::string key() {
        e_.kind = InputScript::Kind::Key;
        e_.frames = 1;
        if (args_.empty() || args_.size() > 2) {
            return "key needs a key name and optionally frames";
        }
        // Lowering the word first lets "Escape" match the lower-case key table.
        e_.key = keyCodeFromName(lowerCase(args_[0]));
        if (e_.key == KeyCode::None) {
            return "unknown key '" + std::string(args_[0]) + "'";
        }
        return frames(1, true);
    }

    std::vector<std::string_view> args_;
    InputScript::Entry& e_;
};

std::string_view stripComment(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) {
        return line.substr(0, hash);
    }
    return line;
}

} // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view fileName,
                                              std::string* error) {
    InputScript script;
    int lineNumber = 0;
    std::uint64_t totalFrames = 0;
    std::size_t pos = 0;
    // The test is <= so that the text after the last newline is handled too, even when it is
    // empty; substr allows a start equal to the size. For "a\nb" pos goes 0, 2, 4 and the loop
    // ends past size 3. An empty text gives a script with no entries.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = stripComment(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        auto words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        auto fail = [&](const std::string& reason) {
            if (error) {
                std::ostringstream out;
                out << fileName << ":" << lineNumber << ": " << reason;
                *error = out.str();
            }
            return std::nullopt;
        };
        // Tested before the frame number so that a binary file gets a clear reason. Bytes of 0x80
        // and above pass, as the cast keeps them from looking negative, and control characters
        // inside a comment were already cut off.
        if (std::any_of(line.begin(), line.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return u < 0x20 && c != '\t' && c != '\r';
            })) {
            return fail("not an input script (binary data)");
        }
        Entry entry;
        entry.line = lineNumber;
        if (!parseNumber(words[0], entry.frame)) {
            return fail("expected a frame number, found '" + std::string(words[0]) + "'");
        }
        if (words.size() < 2) {
            return fail("missing gesture after the frame number");
        }
        LineParser parser({words.begin() + 2, words.end()}, entry);
        if (auto reason = parser.parse(words[1]); !reason.empty()) {
            return fail(reason);
        }
        // Gestures without a frame count have 0 here and are charged 2 frames. Three holds of
        // 100000 frames reach the limit of 300000 exactly and pass; one more tap makes 300002 and
        // fails.
        totalFrames += static_cast<std::uint64_t>(std::max(entry.frames, 2));
        if (totalFrames > kMaxTotalFrames) {
            return fail("the gestures add up to more than " + std::to_string(kMaxTotalFrames) + " frames");
        }
        script.entries_.push_back(entry);
    }
    // Must be stable: a press and a move due on the same frame would otherwise be free to swap.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) {
            *error = file.string() + ": " + why;
        }
        return std::nullopt;
    };
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        return fail("no such file");
    }
    // Opening a folder as a stream succeeds on some platforms, so it is ruled out before the open.
    if (std::filesystem::is_directory(status)) {
        return fail("is a folder, not an input script");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    std::ostringstream text;
    // For an empty file this sets the fail bit on text, not an exception; str() is then empty and
    // parse returns a script with no entries.
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

void InputScript::apply(const Entry& e, SyntheticInput& input) {
    // The centre is looked up when the gesture is queued, not when the file is parsed. Drag and
    // Move use e.position directly because the parser refuses them without one.
    glm::vec2 at = e.hasPosition ? e.position : SyntheticInput::screenCentre();
    switch (e.kind) {
    case Kind::Swipe:
        input.swipe(e.direction, e.frames);
        break;
    case Kind::Drag:
        input.drag(e.position, e.to, e.frames);
        break;
    case Kind::Tap:
        input.tap(at);
        break;
    case Kind::DoubleTap:
        input.doubleTap(at);
        break;
    case Kind::Hold:
        input.hold(at, e.frames);
        break;
    case Kind::Press:
        input.press(at);
        break;
    case Kind::Move:
        input.moveTo(e.position);
        break;
    case Kind::Release:
        input.release();
        break;
    case Kind::Cancel:
        input.cancel();
        break;
    case Kind::Key:
        input.key(e.key, e.frames);
        break;
    }
}

} // namespace engine
