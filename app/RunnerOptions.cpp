/*
 * Turns the command-line words into a RunnerOptions, or into one message that says what was wrong.
 * Flags are matched by name in the argument loop, while options that take a value are looked up in
 * a table whose readers check the text and write straight into the options being built. The first
 * bad argument ends the parse, so a half-filled result never reaches the caller. The usage text is
 * separate from the table, so a new option has to be added to both.
 */
#include "RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

// from_chars accepts no leading space or plus sign. The whole text must be used up: "12abc" stops
// at the a, so ptr is not end and the read fails, although out already holds 12. Empty text fails
// too.
template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "1280x720" splits at index 4 into 1280 and 720. Only the first x splits, so "1280x720x2" leaves
// "720x2", which parseNumber rejects. The outputs are written only when both numbers pass.
bool parseSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) {
        return false;
    }
    if (w < 1 || h < 1 || w > 16384 || h > 16384) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

std::string RunnerOptions::usage() {
    return "Usage: runner [options]\n"
           "  --help              show this text\n"
           "  --headless          no window: null renderer and audio\n"
           "  --frames N          stop after N frames (default: run until closed)\n"
           "  --fixed-dt S        step every frame by S seconds (headless default 1/60)\n"
           "  --seed N            seed the random generator\n"
           "  --data-dir DIR      folder for saved data (created when missing)\n"
           "  --screenshot F.png  write the last frame to F.png (also headless, off-screen)\n"
           "  --input FILE        play a scripted input file\n"
           "  --size WxH          window or screen size in pixels (default 540x960, a phone held upright)\n"
           "  --fullscreen        fill the screen\n"
           "  --scene NAME        the scene to start with (default LoadingScene, which loads the cities)\n"
           "  --bot               let a bot play runs (in the cities, or in the scene --scene names)\n"
           "  --report            print one JSON line about the run at exit\n"
           "Without a display the game says so and runs headless (600 frames unless --frames is given).\n";
}

namespace {

// One option that takes a value: what it wants, in words, and how it reads it.
struct ValueOption {
    const char* wants;
    std::function<bool(const std::string&)> read;
};

} // namespace

// The readers capture `o` by reference, so the table must not outlive this call. When an option is
// repeated, the last value wins.
std::optional<RunnerOptions> RunnerOptions::parse(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions o;
    const std::map<std::string, ValueOption> withValue = {
        {"--frames",
         {"a whole number of frames, 0 or more",
          [&](const std::string& v) { return parseNumber(v, o.frames) && o.frames >= 0; }}},
        {"--fixed-dt",
         {"seconds per frame, above 0 and at most 10 (e.g. 0.0166667)",
          [&](const std::string& v) {
              // from_chars also reads "inf" and "nan", which isfinite turns away. Zero is refused
              // because a fixedDt of 0 stands for real frame time.
              return parseNumber(v, o.fixedDt) && std::isfinite(o.fixedDt) && o.fixedDt > 0 &&
                     o.fixedDt <= 10;
          }}},
        {"--seed",
         {"a whole number, 0 or more",
          [&](const std::string& v) { return o.seedGiven = parseNumber(v, o.seed); }}},
        {"--data-dir", {"a folder", [&](const std::string& v) { return !(o.dataDir = v).empty(); }}},
        {"--screenshot",
         {"a file name for the PNG", [&](const std::string& v) { return !(o.screenshot = v).empty(); }}},
        {"--input",
         {"an input script file", [&](const std::string& v) { return !(o.inputFile = v).empty(); }}},
        {"--size",
         {"a size WxH in pixels, each from 1 to 16384 (e.g. 1280x720)",
          [&](const std::string& v) { return parseSize(v, o.width, o.height); }}},
        {"--scene",
         {"a scene name (e.g. TestTrack)",
          [&](const std::string& v) { return o.sceneGiven = !(o.scene = v).empty(); }}},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad argument later in the line still fails.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (auto it = withValue.find(a); it != withValue.end()) {
            // An option name where the value should be means the value was left out.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value: " + it->second.wants;
                return std::nullopt;
            }
            // Steps past the value so the loop does not take it for an option. A value with a
            // single dash, as in "--frames -5", gets this far and is refused by its reader.
            const std::string& value = args[++i];
            if (!it->second.read(value)) {
                error = a + " wants " + it->second.wants + ", not '" + value + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}
