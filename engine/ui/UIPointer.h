#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class UIPointerPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4, Hover = 5 };

// One pointer's state this frame, in screen pixels with the origin at the bottom left.
struct UIPointerState {
    int id = 0;
    glm::vec2 position{0};
    UIPointerPhase phase = UIPointerPhase::Began;
};

// Where the interface reads touches from. The game plugs in the engine's input; tests
// and the bot feed a UIPointerQueue.
class UIPointerSource {
public:
    virtual ~UIPointerSource() = default;
    virtual std::vector<UIPointerState> poll() = 0;
    // The interface handled this touch, so the game should not also read it as a swipe.
    virtual void consume(int /*id*/) {}
};

// Pointer states pushed by hand and handed out at the next frame.
class UIPointerQueue final : public UIPointerSource {
public:
    void push(UIPointerState state) { pending_.push_back(state); }
    void press(glm::vec2 p, int id = 0) { push({id, p, UIPointerPhase::Began}); }
    void move(glm::vec2 p, int id = 0) { push({id, p, UIPointerPhase::Moved}); }
    void release(glm::vec2 p, int id = 0) { push({id, p, UIPointerPhase::Ended}); }
    void hover(glm::vec2 p) { push({-1, p, UIPointerPhase::Hover}); }

    std::vector<UIPointerState> poll() override {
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
