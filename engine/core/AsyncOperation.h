#pragma once

#include "engine/core/Event.h"

namespace engine {

// Progress of work spread over frames (scene loads).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    Event<> completed;

    void setProgress(float p) { progress_ = p; }
    void finish() {
        progress_ = 1;
        done_ = true;
        completed.raise();
    }

private:
    float progress_ = 0;
    bool done_ = false;
};

} // namespace engine
