#pragma once

#include "engine/input/Input.h"

#include <cstddef>
#include <deque>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

enum class SwipeDirection { Up, Down, Left, Right };

// Gestures for touch 0 and key presses queued by tests, the bot, input scripts and
// the keyboard shortcuts. The InputSystem plays one step per frame, so a test that
// steps fixed frames sees the same touch sequence every time. Gestures play one after
// another and never while a real mouse drag holds touch 0.
class SyntheticInput {
public:
    // One frame of touch 0: a phase at a position, or no touch at all (a gap).
    struct Step {
        bool touching = false;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 position{0};
        // 0 lets the input system count taps from timing; otherwise used as given.
        int tapCount = 0;
    };
    using Gesture = std::vector<Step>;

    static constexpr int kSwipeFrames = 4;
    static constexpr int kDoubleTapGapFrames = 2;

    // The drag length of a keyboard or scripted swipe: a fifth of the smaller screen
    // side, far beyond any swipe threshold the game sets, yet on screen from the centre.
    static float swipeDistance();
    static glm::vec2 screenCentre();

    // Began at `from`, `frames` Moved steps evenly to `to`, then Ended at `to`.
    void drag(glm::vec2 from, glm::vec2 to, int frames = kSwipeFrames);
    void swipe(SwipeDirection direction, int frames = kSwipeFrames);
    void swipe(SwipeDirection direction, glm::vec2 from, int frames = kSwipeFrames);
    // Began then Ended on the next frame.
    void tap(glm::vec2 at);
    void tap() { tap(screenCentre()); }
    // Two taps a couple of frames apart, the second with tapCount 2.
    void doubleTap(glm::vec2 at);
    void doubleTap() { doubleTap(screenCentre()); }
    // Began, `frames` Stationary steps, Ended.
    void hold(glm::vec2 at, int frames);
    // Raw phases: press leaves the finger down (Stationary) until release or cancel.
    void press(glm::vec2 at, int tapCount = 0);
    void moveTo(glm::vec2 at);
    void release();
    void cancel();
    // A number of frames with no synthetic touch (keeps later gestures waiting).
    void wait(int frames);
    void gesture(Gesture steps);

    // Key held for `frames` frames from the next frame on (Down, held, Up).
    void key(KeyCode key, int frames = 1);

    bool idle() const { return gestures_.empty() && keys_.empty(); }
    std::size_t queuedGestures() const { return gestures_.size(); }
    void clear();

private:
    friend class InputSystem;
    struct KeyPress {
        KeyCode key = KeyCode::None;
        int frames = 1;
        bool down = false;
    };
    void push(Gesture steps);

    std::deque<Gesture> gestures_;
    // Where raw steps continue from: the last queued touch position.
    std::optional<glm::vec2> lastPosition_;
    std::vector<KeyPress> keys_;
};

} // namespace engine
