/*
 * Checks the text format of scripted input and its playback. Parsing turns lines of a frame
 * number, a gesture and its arguments into entries sorted by frame, or yields no script and an
 * error that names the file and line. Loading does the same from disk. InputSystem then plays the
 * entries while it is sampled frame by frame, and the results are read back through the static
 * Input calls.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using engine::InputScript;

namespace {

TEST(InputScriptTest, ReadsEveryGestureKindInFrameOrder) {
    std::string error;
    // The lines are deliberately out of order: frame 400 comes first and 130 last. The comment
    // line and the blank one yield no entry, which leaves 11 of 13 lines.
    auto script = InputScript::parse("# a run\n"
                                     "400 doubletap\n"
                                     "120 swipe left\n"
                                     "\n"
                                     "300 tap 640 360   # on the play button\n"
                                     "500 key escape\n"
                                     "510 key F5 3\n"
                                     "600 hold 30\n"
                                     "610 drag 1 2 3 4 8\n"
                                     "620 press 5 6\n"
                                     "621 move 7 8\n"
                                     "622 release\n"
                                     "130 swipe up 2\n",
                                     "run.txt", &error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->entries();
    ASSERT_EQ(e.size(), 11u);
    EXPECT_EQ(e[0].frame, 120u);
    EXPECT_EQ(e[0].kind, InputScript::Kind::Swipe);
    EXPECT_EQ(e[0].direction, engine::SwipeDirection::Left);
    // Without a count the swipe takes the default length; the swipe at frame 130 gives its own, 2.
    EXPECT_EQ(e[0].frames, engine::SyntheticInput::kSwipeFrames);
    EXPECT_EQ(e[1].frame, 130u);
    EXPECT_EQ(e[1].frames, 2);
    EXPECT_EQ(e[2].kind, InputScript::Kind::Tap);
    EXPECT_TRUE(e[2].hasPosition);
    EXPECT_EQ(e[2].position, glm::vec2(640, 360));
    EXPECT_EQ(e[3].kind, InputScript::Kind::DoubleTap);
    // A tap may leave out its position, and the entry records that instead of passing off zeros as
    // a place.
    EXPECT_FALSE(e[3].hasPosition);
    EXPECT_EQ(e[4].key, engine::KeyCode::Escape);
    EXPECT_EQ(e[5].key, engine::KeyCode::F5);
    EXPECT_EQ(e[5].frames, 3);
    EXPECT_EQ(e[6].kind, InputScript::Kind::Hold);
    EXPECT_EQ(e[6].frames, 30);
    EXPECT_EQ(e[7].to, glm::vec2(3, 4));
    EXPECT_EQ(e[7].frames, 8);
    EXPECT_EQ(e[10].kind, InputScript::Kind::Release);
    // The line number is that of the source text, counting comments and blanks, and it stays with
    // the entry through the sorting.
    EXPECT_EQ(e[10].line, 12);
}

TEST(InputScriptTest, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Besides wrong words these cover the number limits: a negative frame, one too big for its
    // type, a count of zero, a huge count, and "nan", which common float parsers accept.
    const Case cases[] = {
        {"abc swipe left", "expected a frame number"},
        {"-5 tap", "expected a frame number"},
        {"99999999999999999999999 tap", "expected a frame number"},
        {"10", "missing gesture"},
        {"10 fly", "unknown gesture 'fly'"},
        {"10 swipe diagonal", "unknown swipe direction"},
        {"10 swipe", "swipe needs a direction"},
        {"10 swipe left 0", "bad frame count"},
        {"10 tap 5", "expected a position"},
        {"10 tap x 5", "bad position"},
        {"10 tap nan 5", "bad position"},
        {"10 hold", "hold needs frames"},
        {"10 hold 1000000000", "bad frame count"},
        {"10 key", "key needs a key name"},
        {"10 key hyper", "unknown key 'hyper'"},
        {"10 release now", "takes no arguments"},
        {"10 move 1", "move needs a position"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto script =
            InputScript::parse(std::string("# first\n1 tap\n") + c.line + "\n", "bot.input", &error);
        EXPECT_FALSE(script);
        EXPECT_EQ(error.rfind("bot.input:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(InputScriptTest, TheWholeScriptIsBoundedNotOnlyEachGesture) {
    std::string longHolds;
    for (int i = 0; i < 1000; ++i) {
        longHolds += "0 hold 100000\n";
    }
    std::string error;
    EXPECT_FALSE(InputScript::parse(longHolds, "bot.input", &error));
    EXPECT_EQ(error, "bot.input:4: the gestures add up to more than 300000 frames");
    // Exactly at the limit the script is accepted. The error pointer may be left out.
    EXPECT_TRUE(InputScript::parse("0 hold 100000\n0 hold 100000\n0 hold 100000\n", "bot.input"));
}

TEST(InputScriptTest, MissingFileIsReported) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/dir/run.input", &error));
    EXPECT_NE(error.find("/nonexistent/dir/run.input"), std::string::npos);
}

TEST(InputScriptTest, LoadedScriptStartsGesturesOnTheirFrames) {
    // The screen size is global, so it is set here and not inherited from whichever test ran
    // before.
    engine::Screen::setSize(1280, 720);
    auto file = std::filesystem::temp_directory_path() / "input_script_test.input";
    {
        // The stream lives in its own block, so it is flushed and closed before the file is
        // loaded.
        std::ofstream out(file);
        out << "2 swipe right\n3 key p\n";
    }
    std::string error;
    auto script = InputScript::load(file, &error);
    // Removed before the check, so a failed load leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(script) << error;

    engine::InputSystem input;
    input.playScript(*script);
    std::vector<std::pair<std::uint64_t, engine::TouchPhase>> seen;
    std::uint64_t keyFrame = 0;
    for (int i = 0; i < 12; ++i) {
        input.sample(1.0f / 60);
        // Touches and keys are read right after each sample, because a key-down shows only on the
        // frame it happens.
        if (engine::Input::touchCount() > 0) {
            seen.emplace_back(input.frame(), engine::Input::getTouch(0).phase);
        }
        if (engine::Input::getKeyDown(engine::KeyCode::P)) {
            keyFrame = input.frame();
        }
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), std::make_pair(std::uint64_t{2}, engine::TouchPhase::Began));
    // The swipe covers frames 2 to 7. The key falls on frame 3, inside it, so a running gesture
    // does not hold back the next entry.
    EXPECT_EQ(seen.back(), std::make_pair(std::uint64_t{7}, engine::TouchPhase::Ended));
    EXPECT_EQ(keyFrame, 3u);
    EXPECT_TRUE(input.scriptFinished());
}

} // namespace
