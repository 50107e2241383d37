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

} // namespace engine
