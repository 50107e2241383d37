#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are in pixels with the origin at the bottom
// left; deltaPosition is the movement since the last frame.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game and the tools ask for.
enum class KeyCode {
    None,
    Left,
    Right,
    Up,
    Down,
    W,
    A,
    S,
    D,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    P,
    R,
    LeftShift,
    LeftControl,
    Period,
    Minus,
    Count
};

// Lower-case names as scripts write them ("left", "escape", "f5", "0", "lshift");
// None for a name that is not a key.
KeyCode keyCodeFromName(std::string_view name);
std::string_view keyCodeName(KeyCode key);

// Mouse buttons as getMouseButton numbers them.
inline constexpr int kMouseLeft = 0;
inline constexpr int kMouseRight = 1;
inline constexpr int kMouseMiddle = 2;

// The frame's input, sampled at the start of each frame. Touch 0 is emulated by the
// mouse; on a keyboard the arrow keys and WASD drag touch 0 a short way so the game's
// swipe analysis sees an ordinary swipe, space gives a double tap, Escape is back.
class Input {
public:
    static int touchCount();
    static const std::vector<Touch>& touches();
    // Out of range: a Canceled touch with fingerId -1.
    static Touch getTouch(int index);

    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    // Pixels, origin at the bottom left.
    static glm::vec2 mousePosition();

    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    // The phone's back key (Escape on a keyboard), pressed this frame.
    static bool backKeyDown();

    // The 2D interface marks touches it handled so they do not also steer the run.
    static void consumeTouch(int fingerId);
    static bool isTouchConsumed(int fingerId);

    // Whether a touch-screen multi-touch source is enabled (always one touch here).
    static bool multiTouchEnabled() { return false; }
};

} // namespace engine
