#include "support/TempDir.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the game's executable as a player would, without a display, and keeps what it
// printed on either stream.
Outcome runRunner(const std::string& args) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                          std::string(RUNNER_BINARY) + " " + args + " 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return out;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        out.output += buffer.data();
    }
    int raw = pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

} // namespace

TEST(CommandLineTest, BadInputIsNamedWithItsValueAndFails) {
    TempDir dir;
    const std::string data = "--data-dir " + dir.path().string() + " ";
    const auto script = dir.write("bad.in", "# a comment\n10 tap\n20 jump now\n").string();
    const auto binary = dir.write("binary.in", std::string("\x01\x02\x7f", 3)).string();
    dir.write("file", "not a folder");
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--frames", 2, "--frames needs a value: a whole number of frames"},
        {"--frames --headless", 2, "--frames needs a value"},
        {"--frames ten", 2, "--frames wants a whole number of frames, 0 or more, not 'ten'"},
        {"--fixed-dt abc", 2, "--fixed-dt wants seconds per frame"},
        {"--fixed-dt 0", 2, "not '0'"},
        {"--size 5", 2, "--size wants a size WxH"},
        {"--seed -3", 2, "--seed wants a whole number"},
        {"--wobble", 2, "unknown option '--wobble'"},
        {data + "--input " + (dir.path() / "missing.in").string(), 2, "missing.in: no such file"},
        {data + "--input " + dir.path().string(), 2, "is a folder, not an input script"},
        {data + "--input " + script, 2, "bad.in:3:"},
        {data + "--input " + binary, 2, "binary.in:1: not an input script"},
        {data + "--headless --scene Atlantis", 2, "there is no scene 'Atlantis'"},
        {"--headless --data-dir " + (dir.path() / "file" / "sub").string(), 1, "cannot be created"},
    };
    for (const Case& c : cases) {
        Outcome o = runRunner(c.args);
        EXPECT_EQ(o.status, c.status) << c.args << "\n" << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args << "\n" << o.output;
        EXPECT_EQ(o.output.find("no window could be opened"), std::string::npos) << c.args;
    }
}

TEST(CommandLineTest, HelpTellsWhereTheBotPlays) {
    Outcome o = runRunner("--help");
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.output.find("--bot               let a bot play runs (in the cities"), std::string::npos)
        << o.output;
}

// Without a display a windowed start says so once and plays a bounded headless run.
TEST(CommandLineTest, NoDisplayRunsHeadlessAndEnds) {
    TempDir dir;
    Outcome o = runRunner("--data-dir " + dir.path().string() + " --scene TestTrack --frames 30 --report");
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(
        o.output.find(
            "runner: no display (DISPLAY and WAYLAND_DISPLAY are unset): running headless for 30 frames"),
        std::string::npos)
        << o.output;
    EXPECT_NE(o.output.find("\"frames\":30"), std::string::npos) << o.output;
    EXPECT_EQ(o.output.find("ALSA lib"), std::string::npos) << o.output;
}

// The report counts a player's run as it counts the bot's: a run started with Return
// that runs straight into the first obstacle crashes, and the menu before it shows no coins.
TEST(CommandLineTest, ReportCountsAPlayersRun) {
    TempDir dir;
    const auto script = dir.write("start.in", "400 key return\n").string();
    const std::string data = "--data-dir " + dir.path().string();
    Outcome menu = runRunner(data + " --headless --frames 100 --report");
    EXPECT_NE(menu.output.find("\"coins\":0,"), std::string::npos) << menu.output;
    Outcome run = runRunner(data + " --headless --frames 3000 --report --input " + script);
    EXPECT_EQ(run.status, 0) << run.output;
    // A new player's first run is the tutorial, where a crash returns to a check point.
    const bool crashed = run.output.find("\"deaths\":0,") == std::string::npos ||
                         run.output.find("\"checkpoints\":0") == std::string::npos;
    EXPECT_TRUE(crashed) << run.output;
}
