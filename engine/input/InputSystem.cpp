/*
 * Gathers SDL events, script entries and made-up gestures, and turns them once per frame into the
 * state of the mouse buttons, the keys and a single touch. Events only join the pending_ queue;
 * sample() applies them, so the state holds still between two samples. The touch is fed either by
 * the mouse or by queued gestures, and source_ remembers which one owns it until it is over. Every
 * touch report passes through emitTouch, which keeps the finger's position, tap count and consumed
 * mark in step.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

#include <SDL.h>
#include <algorithm>

namespace engine {
namespace {

// Live systems, newest last; systems may go in any order.
std::vector<InputSystem*>& live() {
    static std::vector<InputSystem*> systems;
    return systems;
}

std::size_t keyIndex(KeyCode key) {
    return static_cast<std::size_t>(key);
}

// None and Count are not real keys; refusing them here keeps them from being used as an index into
// the key sets.
bool validKey(KeyCode key) {
    return key != KeyCode::None && key != KeyCode::Count;
}

bool validButton(int button) {
    return button >= 0 && button < 3;
}

// Digits and function keys are converted by their distance from the first one, so their order in
// KeyCode must stay unbroken: SDLK_F5 is 4 past SDLK_F1 and becomes F1 + 4, which is F5.
KeyCode keyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDLK_F1));
    }
    switch (code) {
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_w:
        return KeyCode::W;
    case SDLK_a:
        return KeyCode::A;
    case SDLK_s:
        return KeyCode::S;
    case SDLK_d:
        return KeyCode::D;
    case SDLK_p:
        return KeyCode::P;
    case SDLK_r:
        return KeyCode::R;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_PERIOD:
    case SDLK_KP_PERIOD:
        return KeyCode::Period;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return KeyCode::Minus;
    default:
        return KeyCode::None;
    }
}

int buttonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return kMouseLeft;
    case SDL_BUTTON_RIGHT:
        return kMouseRight;
    case SDL_BUTTON_MIDDLE:
        return kMouseMiddle;
    default:
        // Fails validButton, so mouseButtonEvent drops clicks of further mouse buttons.
        return -1;
    }
}

// Window coordinates (points, origin top left) to screen pixels from the bottom left.
// On a high-density display the drawable has more pixels than the window has points.
glm::vec2 screenPoint(Uint32 windowId, int x, int y) {
    float scaleX = 1;
    float scaleY = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // An unknown window or one of size zero leaves the scale at 1 instead of dividing by zero.
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(Screen::width()) / static_cast<float>(w);
            scaleY = static_cast<float>(Screen::height()) / static_cast<float>(h);
        }
    }
    // The extra 1 maps the top row to the last pixel row: at height 720 and scale 1, y 0 gives 719
    // and y 719 gives 0. With a 640x360 window on a 1280x720 screen, (320, 180) becomes (640,
    // 359).
    return {static_cast<float>(x) * scaleX,
            static_cast<float>(Screen::height()) - 1 - static_cast<float>(y) * scaleY};
}

} // namespace

InputSystem::InputSystem() : InputSystem(Options{}) {}

InputSystem::InputSystem(Options options) : options_(options) {
    live().push_back(this);
    mousePosition_ = SyntheticInput::screenCentre();
}

InputSystem::~InputSystem() {
    // Removes this system wherever it stands in the list, so current() falls back to the newest
    // one left.
    std::erase(live(), this);
}

InputSystem* InputSystem::current() {
    return live().empty() ? nullptr : live().back();
}

void InputSystem::beginFrame(Engine& engine) {
    sample(engine.time().unscaledDeltaTime);
}

void InputSystem::sample(float unscaledDeltaTime) {
    // The first sample is frame 0, so a script entry for frame 0 is due at once.
    if (sampledOnce_) {
        ++frame_;
    }
    sampledOnce_ = true;
    // A negative step is taken as 0, so the clock that times repeated taps cannot run backwards.
    deltaTime_ = std::max(unscaledDeltaTime, 0.0f);
    clock_ += deltaTime_;
    buttonsDown_ = {};
    buttonsUp_ = {};
    keysDown_.reset();
    keysUp_.reset();
    // A consumed touch stays consumed until it is over.
    bool touchOver = touches_.empty() || touches_.front().phase == TouchPhase::Ended ||
                     touches_.front().phase == TouchPhase::Canceled;
    // This looks at the previous frame's touch, so it must come before touches_ is cleared. The
    // mark thus still stands during the frame that reports the end.
    if (touchOver) {
        consumed_.clear();
    }
    touches_.clear();

    // The touch comes last because the three steps before it can all queue gestures, key presses
    // by way of keyboardGesture; a gesture queued now can then start in this same frame. Synthetic
    // keys follow the device events so that they see a key the user has just pressed or released.
    queueScriptEntries();
    applyDeviceEvents();
    playSyntheticKeys();
    updateTouch(deltaTime_);
}

void InputSystem::handleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        mouseMotionEvent(screenPoint(event.motion.windowID, event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The position is queued ahead of the button change, so that a touch begins or ends where
        // the click happened even if no motion event came before it.
        mouseMotionEvent(screenPoint(event.button.windowID, event.button.x, event.button.y));
        mouseButtonEvent(buttonFromSdl(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat would turn a held arrow key into a stream of swipes.
        if (event.key.repeat == 0) {
            keyEvent(keyFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        }
        break;
    case SDL_WINDOWEVENT:
        // Releases are not reported to an unfocused window; without this a key or
        // button held while switching away would stay held.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases are queued for everything; those for buttons and keys that are not held
            // change nothing when applied.
            for (int b = 0; b < kButtons; ++b) {
                mouseButtonEvent(b, false);
            }
            for (std::size_t k = 1; k < kKeys; ++k) {
                keyEvent(static_cast<KeyCode>(k), false);
            }
        }
        break;
    default:
        break;
    }
}

// Bad buttons are refused here, as bad keys are in keyEvent, so applyDeviceEvents can index its
// arrays without checking again.
void InputSystem::mouseButtonEvent(int button, bool down) {
    if (validButton(button)) {
        pending_.push_back(DeviceEvent{DeviceEvent::Kind::Button, button, KeyCode::None, down, {}});
    }
}

void InputSystem::mouseMotionEvent(glm::vec2 position) {
    pending_.push_back(DeviceEvent{DeviceEvent::Kind::Motion, 0, KeyCode::None, false, position});
}

void InputSystem::keyEvent(KeyCode key, bool down) {
    if (validKey(key)) {
        pending_.push_back(DeviceEvent{DeviceEvent::Kind::Key, 0, key, down, {}});
    }
}

// Entry frames count from this system's first sample, not from this call. Entries whose frame has
// already passed are all queued at the next sample.
void InputSystem::playScript(InputScript script) {
    script_ = std::move(script);
    scriptNext_ = 0;
}

bool InputSystem::mouseButton(int button) const {
    return validButton(button) && buttons_[button];
}
bool InputSystem::mouseButtonDown(int button) const {
    return validButton(button) && buttonsDown_[button];
}
bool InputSystem::mouseButtonUp(int button) const {
    return validButton(button) && buttonsUp_[button];
}
bool InputSystem::key(KeyCode key) const {
    return validKey(key) && keys_[keyIndex(key)];
}
bool InputSystem::keyDown(KeyCode key) const {
    return validKey(key) && keysDown_[keyIndex(key)];
}
bool InputSystem::keyUp(KeyCode key) const {
    return validKey(key) && keysUp_[keyIndex(key)];
}

void InputSystem::applyDeviceEvents() {
    // A second change of the same button or key waits for the next frame, so a click
    // shorter than a frame still shows as a press in one frame and a release in the next.
    std::array<bool, kButtons> changedButtons{};
    std::bitset<kKeys> changedKeys;
    // Stopping at the first event that must wait, rather than skipping it, keeps the order, so
    // later motion cannot overtake a release. Down, up, down of one button in a single frame is
    // spread over three frames. Events that repeat the present state are simply removed.
    while (!pending_.empty()) {
        const DeviceEvent e = pending_.front();
        if (e.kind == DeviceEvent::Kind::Button && buttons_[e.button] != e.down) {
            if (changedButtons[e.button]) {
                break;
            }
            changedButtons[e.button] = true;
            buttons_[e.button] = e.down;
            (e.down ? buttonsDown_ : buttonsUp_)[e.button] = true;
        } else if (e.kind == DeviceEvent::Kind::Key && keys_[keyIndex(e.key)] != e.down) {
            if (changedKeys[keyIndex(e.key)]) {
                break;
            }
            changedKeys.set(keyIndex(e.key));
            applyKey(e.key, e.down);
        } else if (e.kind == DeviceEvent::Kind::Motion) {
            mousePosition_ = e.position;
        }
        pending_.pop_front();
    }
}

void InputSystem::applyKey(KeyCode key, bool down) {
    std::size_t k = keyIndex(key);
    // A key can be released by both a device event and a synthetic press; the second release must
    // not show as another keyUp.
    if (keys_[k] == down) {
        return;
    }
    keys_[k] = down;
    if (down) {
        keysDown_.set(k);
        keyboardGesture(key);
    } else {
        keysUp_.set(k);
    }
}

// Presses of different keys play side by side, while those of one key play in turn: seen lets only
// the first of each key act in a frame. The frame count drops from the sample after the press, so
// a count of 3 pressed at frame 10 is released at frame 13 and is held during 10, 11 and 12.
void InputSystem::playSyntheticKeys() {
    std::bitset<kKeys> seen;
    auto& presses = synthetic_.keys_;
    for (auto it = presses.begin(); it != presses.end();) {
        std::size_t k = keyIndex(it->key);
        if (seen[k]) {
            ++it;
            continue;
        }
        seen.set(k);
        if (!it->down) {
            // Wait while the key is held or was just released, so each press shows.
            if (!keys_[k] && !keysUp_[k]) {
                applyKey(it->key, true);
                it->down = true;
            }
            ++it;
        } else if (--it->frames > 0) {
            ++it;
        } else {
            applyKey(it->key, false);
            it = presses.erase(it);
        }
    }
}

void InputSystem::queueScriptEntries() {
    const auto& entries = script_.entries();
    // Relies on the entries being sorted by frame. The test is <= so that entries already overdue
    // are played rather than blocking the rest.
    while (scriptNext_ < entries.size() && entries[scriptNext_].frame <= frame_) {
        InputScript::apply(entries[scriptNext_], synthetic_);
        ++scriptNext_;
    }
}

// Runs once per press, from applyKey, so holding a key gives one gesture. Synthetic keys come
// through here as well: a script's "key left" also swipes when keyboard gestures are on.
void InputSystem::keyboardGesture(KeyCode key) {
    if (!options_.keyboardGestures) {
        return;
    }
    switch (key) {
    case KeyCode::Left:
    case KeyCode::A:
        synthetic_.swipe(SwipeDirection::Left);
        break;
    case KeyCode::Right:
    case KeyCode::D:
        synthetic_.swipe(SwipeDirection::Right);
        break;
    case KeyCode::Up:
    case KeyCode::W:
        synthetic_.swipe(SwipeDirection::Up);
        break;
    case KeyCode::Down:
    case KeyCode::S:
        synthetic_.swipe(SwipeDirection::Down);
        break;
    case KeyCode::Space:
        synthetic_.doubleTap();
        break;
    default:
        break;
    }
}

// The source is chosen only while no touch is active, and gestures win over the mouse. Gestures
// queued during a mouse drag wait for the button's release; a button still held when a gesture
// ends begins a new touch at the next sample.
void InputSystem::updateTouch(float /*dt*/) {
    if (source_ == TouchSource::None) {
        if (!synthetic_.gestures_.empty()) {
            source_ = TouchSource::Gesture;
        } else if (buttons_[kMouseLeft]) {
            source_ = TouchSource::Mouse;
            emitTouch(TouchPhase::Began, mousePosition_, countTap(mousePosition_));
            return;
        } else {
            return;
        }
    }
    if (source_ == TouchSource::Mouse) {
        continueMouseTouch();
    } else {
        continueGesture();
    }
}

// The release is tested first, so movement in the last frame appears as the deltaPosition of the
// Ended touch, not as a separate Moved.
void InputSystem::continueMouseTouch() {
    if (!buttons_[kMouseLeft]) {
        emitTouch(TouchPhase::Ended, mousePosition_, 0);
        source_ = TouchSource::None;
    } else if (mousePosition_ != fingerPosition_) {
        emitTouch(TouchPhase::Moved, mousePosition_, 0);
    } else {
        emitTouch(TouchPhase::Stationary, mousePosition_, 0);
    }
}

void InputSystem::continueGesture() {
    // Once the current gesture is used up the next one starts in the same call, with no idle frame
    // between them.
    if (!gesture_ || gestureStep_ >= gesture_->size()) {
        gesture_.reset();
        if (!synthetic_.gestures_.empty()) {
            gesture_ = std::move(synthetic_.gestures_.front());
            synthetic_.gestures_.pop_front();
            gestureStep_ = 0;
        }
    }
    if (!gesture_) {
        // A raw press waits here, held, for its next step.
        if (fingerDown_) {
            emitTouch(TouchPhase::Stationary, fingerPosition_, 0);
        } else {
            source_ = TouchSource::None;
        }
        return;
    }
    const SyntheticInput::Step step = (*gesture_)[gestureStep_++];
    // A step that does not touch is a pause: nothing is reported with the finger up, and a finger
    // still down is reported as resting.
    if (!step.touching) {
        if (fingerDown_) {
            emitTouch(TouchPhase::Stationary, fingerPosition_, 0);
        }
    } else if (step.phase == TouchPhase::Began || !fingerDown_) {
        // With no finger down a Moved step becomes Began, so that a touch cannot start in the
        // middle, while an Ended or Canceled step has nothing to finish and is dropped. A tapCount
        // of 0 in the step means it is worked out from the previous tap.
        if (step.phase != TouchPhase::Ended && step.phase != TouchPhase::Canceled) {
            emitTouch(TouchPhase::Began, step.position,
                      step.tapCount > 0 ? step.tapCount : countTap(step.position));
        }
    } else {
        emitTouch(step.phase, step.position, 0);
    }
    // Giving up the source as soon as the finger lifts lets a mouse touch begin at the next
    // sample, instead of losing that frame to finding the gesture used up.
    if (gestureStep_ >= gesture_->size() && !fingerDown_) {
        gesture_.reset();
        source_ = TouchSource::None;
    }
}

// tapCount matters only for Began, which stores it for the rest of the touch; other callers pass
// 0. The movement is taken before fingerPosition_ is overwritten: Began at (100, 100) and then
// Moved at (130, 100) gives a deltaPosition of (30, 0).
void InputSystem::emitTouch(TouchPhase phase, glm::vec2 position, int tapCount) {
    Touch t;
    t.fingerId = 0;
    t.phase = phase;
    t.position = position;
    t.deltaTime = deltaTime_;
    if (phase == TouchPhase::Began) {
        fingerDown_ = true;
        fingerTapCount_ = std::max(tapCount, 1);
        consumed_.erase(0);
    } else {
        t.deltaPosition = position - fingerPosition_;
    }
    t.tapCount = fingerTapCount_;
    fingerPosition_ = position;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        fingerDown_ = false;
        // A cancelled touch leaves the last tap as it was, so it does not count towards a double
        // tap.
        if (phase == TouchPhase::Ended) {
            lastTapEnd_ = clock_;
            lastTapPosition_ = position;
            lastTapCount_ = fingerTapCount_;
        }
    }
    touches_.push_back(t);
}

// The time runs from the end of the last touch to the start of this one. The allowed distance is
// 5% of the shorter screen side but at least 16 pixels: 36 on a 1280x720 screen, 16 where the
// shorter side is 200. A close follower of a second tap counts as 3.
int InputSystem::countTap(glm::vec2 position) const {
    float slop = std::max(16.0f, 0.05f * static_cast<float>(std::min(Screen::width(), Screen::height())));
    bool soon = clock_ - lastTapEnd_ <= static_cast<double>(options_.multiTapTime);
    bool near = glm::length(position - lastTapPosition_) <= slop;
    return soon && near ? lastTapCount_ + 1 : 1;
}

} // namespace engine
