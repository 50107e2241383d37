/*
 * Builds touch gestures as lists of steps and key presses as separate entries, and leaves both
 * queued for another class to play. Each gesture method assembles its steps and hands them to
 * `push`, which notes the last touched position before queuing. `release` and `cancel` take no
 * position, so they depend on that note and on the calls queued before them.
 */
#include "engine/input/SyntheticInput.h"

#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {
namespace {

SyntheticInput::Step touchStep(TouchPhase phase, glm::vec2 at, int tapCount = 0) {
    SyntheticInput::Step step;
    step.touching = true;
    step.phase = phase;
    step.position = at;
    step.tapCount = tapCount;
    return step;
}

glm::vec2 directionVector(SwipeDirection direction) {
    switch (direction) {
    case SwipeDirection::Up:
        return {0, 1};
    case SwipeDirection::Down:
        return {0, -1};
    case SwipeDirection::Left:
        return {-1, 0};
    case SwipeDirection::Right:
        return {1, 0};
    }
    return {0, 0};
}

} // namespace

// Uses the smaller side so a swipe has the same length in all four directions: a 1080 by 1920
// screen gives 216 pixels.
float SyntheticInput::swipeDistance() {
    return 0.2f * static_cast<float>(std::min(Screen::width(), Screen::height()));
}

glm::vec2 SyntheticInput::screenCentre() {
    return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
}

void SyntheticInput::push(Gesture steps) {
    // Gap steps are passed over, so a `wait` between `press` and `release` does not disturb the
    // remembered position.
    for (const Step& step : steps) {
        if (step.touching) {
            lastPosition_ = step.position;
        }
    }
    // Empty lists are dropped, so each queued gesture has at least a first step.
    if (!steps.empty()) {
        gestures_.push_back(std::move(steps));
    }
}

void SyntheticInput::gesture(Gesture steps) {
    push(std::move(steps));
}

void SyntheticInput::drag(glm::vec2 from, glm::vec2 to, int frames) {
    // Zero or negative counts become 1, which keeps the division below defined.
    frames = std::max(frames, 1);
    Gesture steps;
    steps.push_back(touchStep(TouchPhase::Began, from));
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames t runs 0.25, 0.5, 0.75, 1, so the last Moved step already reaches `to` and
        // the whole drag takes 6 steps.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        steps.push_back(touchStep(TouchPhase::Moved, from + (to - from) * t));
    }
    steps.push_back(touchStep(TouchPhase::Ended, to));
    push(std::move(steps));
}

void SyntheticInput::swipe(SwipeDirection direction, int frames) {
    swipe(direction, screenCentre(), frames);
}

void SyntheticInput::swipe(SwipeDirection direction, glm::vec2 from, int frames) {
    drag(from, from + directionVector(direction) * swipeDistance(), frames);
}

void SyntheticInput::tap(glm::vec2 at) {
    push({touchStep(TouchPhase::Began, at), touchStep(TouchPhase::Ended, at)});
}

void SyntheticInput::doubleTap(glm::vec2 at) {
    // Explicit tap counts of 1 and 2 make the result independent of frame timing. The default
    // steps added below are gaps, giving six steps in all.
    Gesture steps{touchStep(TouchPhase::Began, at, 1), touchStep(TouchPhase::Ended, at, 1)};
    for (int i = 0; i < kDoubleTapGapFrames; ++i) {
        steps.push_back(Step{});
    }
    steps.push_back(touchStep(TouchPhase::Began, at, 2));
    steps.push_back(touchStep(TouchPhase::Ended, at, 2));
    push(std::move(steps));
}

void SyntheticInput::hold(glm::vec2 at, int frames) {
    Gesture steps{touchStep(TouchPhase::Began, at)};
    for (int i = 0; i < frames; ++i) {
        steps.push_back(touchStep(TouchPhase::Stationary, at));
    }
    steps.push_back(touchStep(TouchPhase::Ended, at));
    push(std::move(steps));
}

void SyntheticInput::press(glm::vec2 at, int tapCount) {
    push({touchStep(TouchPhase::Began, at, tapCount)});
}

void SyntheticInput::moveTo(glm::vec2 at) {
    push({touchStep(TouchPhase::Moved, at)});
}

void SyntheticInput::release() {
    // The position is the last one queued, not the last one played; the screen centre stands in
    // when no touch was queued since construction or `clear`.
    push({touchStep(TouchPhase::Ended, lastPosition_.value_or(screenCentre()))});
}

void SyntheticInput::cancel() {
    push({touchStep(TouchPhase::Canceled, lastPosition_.value_or(screenCentre()))});
}

void SyntheticInput::wait(int frames) {
    if (frames > 0) {
        // Default steps have `touching` false, so this is a single gesture made only of gaps.
        push(Gesture(static_cast<std::size_t>(frames)));
    }
}

void SyntheticInput::key(KeyCode key, int frames) {
    // `Count` is refused along with `None` because it is the size of the key tables in
    // InputSystem, not an index into them.
    if (key != KeyCode::None && key != KeyCode::Count) {
        keys_.push_back(KeyPress{key, std::max(frames, 1), false});
    }
}

void SyntheticInput::clear() {
    gestures_.clear();
    keys_.clear();
    lastPosition_.reset();
}

} // namespace engine
