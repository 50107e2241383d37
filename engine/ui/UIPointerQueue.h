/*
 * Holds scripted pointer states until the interface polls, then hands over the whole batch in push
 * order. Consumed ids pile up separately until clearConsumed, so a test can check which touches
 * the interface took.
 */
#pragma once

#include "engine/ui/UIPointer.h"

#include <vector>

namespace engine {

// Pointer states pushed by hand and handed out at the next frame.
class UIPointerQueue final : public UIPointerSource {
public:
    void push(UIPointerState state) { pending_.push_back(state); }
    void press(glm::vec2 p, int id = 0) { push({id, p, UIPointerPhase::Began}); }
    void move(glm::vec2 p, int id = 0) { push({id, p, UIPointerPhase::Moved}); }
    void release(glm::vec2 p, int id = 0) { push({id, p, UIPointerPhase::Ended}); }
    void hover(glm::vec2 p) { push({-1, p, UIPointerPhase::Hover}); }

    std::vector<UIPointerState> poll() override {
        // A moved-from vector need not be empty, so the clear below is what keeps a state from
        // being delivered twice.
        auto out = std::move(pending_);
        pending_.clear();
        return out;
    }
    void consume(int id) override { consumed_.push_back(id); }
    const std::vector<int>& consumed() const { return consumed_; }
    void clearConsumed() { consumed_.clear(); }

private:
    std::vector<UIPointerState> pending_;
    std::vector<int> consumed_;
};

} // namespace engine
