#pragma once

#include <string>

namespace engine {
class GameObject;
class InputSystem;
class SeededRandom;
} // namespace engine
class GameNew;
class UIBaseScreenNew;
class UIScreenControllerNew;

// The bot's finger between runs and on the in-run buttons: it taps the shown popup's or
// screen's buttons where they are on the screen, as a player would, once the screen has
// settled. Play and collect are its main buttons; a revive is taken once per run, and a
// run is paused once for a moment.
class RunBotScreens {
public:
    explicit RunBotScreens(engine::SeededRandom& random) : random_(random) {}

    struct Outcome {
        // A screen other than the in-run display is shown: the bot leaves the run alone.
        bool busy = false;
        // Play was tapped in the main menu.
        bool startedRun = false;
    };
    Outcome Step(GameNew& game, UIScreenControllerNew& controller, engine::InputSystem& input,
                 bool anotherRun);
    // A new run began: one revive and one pause are allowed again.
    void RunStarted();

    // Where a player would touch the object, in screen pixels from the bottom left; false
    // when something else lies on top of it there or it is hidden.
    static bool TouchPoint(const engine::GameObject& target, float& x, float& y);

private:
    enum class Choice { Main, Back, None };
    Choice choose(const std::string& name, GameNew& game, bool anotherRun);
    bool tap(engine::GameObject* button, engine::InputSystem& input);
    void inRun(GameNew& game, UIBaseScreenNew& ingame, engine::InputSystem& input);

    engine::SeededRandom& random_;
    std::string shown_;
    int settleFrames_ = 0;
    int runFrames_ = 0;
    int pauseAtFrame_ = -1;
    bool revived_ = false;
    bool paused_ = false;
};
