#pragma once

#include <functional>

// What the run asks of the menu stage's animations (subsystem 5 fills it with its
// stage runner and idle clips; until then this stands in). The stage's runner calls back
// when it reaches the end of its path, in a later frame: the stand-in's runner reaches it
// once the intro's camera pan is over and the run has begun.
class RunMenuStageSeam {
public:
    void StartPlayIdleRummagesAnimation() {}
    void OnNewGameStart() {}
    void AddPlayerOnStopEvent(std::function<void()> callback) { playerOnStop_ = std::move(callback); }
    void RemovePlayerOnStopEvent() { playerOnStop_ = nullptr; }
    // One frame of the stage runner, while the run is in its running state.
    void StepMenuStage() {
        if (auto callback = playerOnStop_) {
            callback();
        }
    }

private:
    std::function<void()> playerOnStop_;
};
