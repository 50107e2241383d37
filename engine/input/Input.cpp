/*
 * Answers the input questions by asking whichever InputSystem is current at the moment of the
 * call. With no system alive the answers are neutral: no touches, nothing pressed, and the mouse
 * at the origin. Key names are translated separately, by scanning one constant table in either
 * direction.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// touches() returns a reference, so the empty list needs static storage to outlive the call.
const std::vector<Touch>& noTouches() {
    static const std::vector<Touch> none;
    return none;
}

// Sized to hold one row for each code except None and Count. A new KeyCode without a row here
// still compiles: the spare row at the end becomes None with an empty name, and the new key can
// neither be found by name nor named.
constexpr std::array<std::pair<KeyCode, std::string_view>, static_cast<std::size_t>(KeyCode::Count) - 1>
    kKeyNames{{
        {KeyCode::Left, "left"},
        {KeyCode::Right, "right"},
        {KeyCode::Up, "up"},
        {KeyCode::Down, "down"},
        {KeyCode::W, "w"},
        {KeyCode::A, "a"},
        {KeyCode::S, "s"},
        {KeyCode::D, "d"},
        {KeyCode::Space, "space"},
        {KeyCode::Escape, "escape"},
        {KeyCode::Return, "return"},
        {KeyCode::Backspace, "backspace"},
        {KeyCode::Tab, "tab"},
        {KeyCode::F1, "f1"},
        {KeyCode::F2, "f2"},
        {KeyCode::F3, "f3"},
        {KeyCode::F4, "f4"},
        {KeyCode::F5, "f5"},
        {KeyCode::F6, "f6"},
        {KeyCode::F7, "f7"},
        {KeyCode::F8, "f8"},
        {KeyCode::F9, "f9"},
        {KeyCode::F10, "f10"},
        {KeyCode::F11, "f11"},
        {KeyCode::F12, "f12"},
        {KeyCode::Alpha0, "0"},
        {KeyCode::Alpha1, "1"},
        {KeyCode::Alpha2, "2"},
        {KeyCode::Alpha3, "3"},
        {KeyCode::Alpha4, "4"},
        {KeyCode::Alpha5, "5"},
        {KeyCode::Alpha6, "6"},
        {KeyCode::Alpha7, "7"},
        {KeyCode::Alpha8, "8"},
        {KeyCode::Alpha9, "9"},
        {KeyCode::P, "p"},
        {KeyCode::R, "r"},
        {KeyCode::LeftShift, "lshift"},
        {KeyCode::LeftControl, "lctrl"},
        {KeyCode::Period, "."},
        {KeyCode::Minus, "-"},
    }};

} // namespace

// The aliases are tested apart because the table keeps one name per key, the one keyCodeName gives
// back: "esc" becomes Escape, which is then named "escape". The comparison is case-sensitive, so
// callers lower the name first.
KeyCode keyCodeFromName(std::string_view name) {
    if (name == "back" || name == "esc") {
        return KeyCode::Escape;
    }
    if (name == "enter") {
        return KeyCode::Return;
    }
    for (const auto& [key, keyName] : kKeyNames) {
        if (keyName == name) {
            return key;
        }
    }
    return KeyCode::None;
}

std::string_view keyCodeName(KeyCode key) {
    for (const auto& [k, keyName] : kKeyNames) {
        if (k == key) {
            return keyName;
        }
    }
    return "none";
}

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

const std::vector<Touch>& Input::touches() {
    auto* s = InputSystem::current();
    return s ? s->touches() : noTouches();
}

// Returns a copy, which the caller may keep after the frame's touch list has changed.
Touch Input::getTouch(int index) {
    const auto& all = touches();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) {
        // No such finger: a cancelled touch, so code that forgets to check touchCount
        // does not start a gesture from nothing.
        Touch none;
        none.fingerId = -1;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return all[static_cast<std::size_t>(index)];
}

bool Input::getMouseButton(int button) {
    auto* s = InputSystem::current();
    return s && s->mouseButton(button);
}

bool Input::getMouseButtonDown(int button) {
    auto* s = InputSystem::current();
    return s && s->mouseButtonDown(button);
}

bool Input::getMouseButtonUp(int button) {
    auto* s = InputSystem::current();
    return s && s->mouseButtonUp(button);
}

glm::vec2 Input::mousePosition() {
    auto* s = InputSystem::current();
    return s ? s->mousePosition() : glm::vec2(0);
}

bool Input::getKey(KeyCode key) {
    auto* s = InputSystem::current();
    return s && s->key(key);
}

bool Input::getKeyDown(KeyCode key) {
    auto* s = InputSystem::current();
    return s && s->keyDown(key);
}

bool Input::getKeyUp(KeyCode key) {
    auto* s = InputSystem::current();
    return s && s->keyUp(key);
}

// The phone's back key needs no case of its own, since InputSystem translates SDLK_AC_BACK to
// Escape.
bool Input::backKeyDown() {
    return getKeyDown(KeyCode::Escape);
}

// With no system alive the mark is dropped, and isTouchConsumed then answers false.
void Input::consumeTouch(int fingerId) {
    if (auto* s = InputSystem::current()) {
        s->consumeTouch(fingerId);
    }
}

bool Input::isTouchConsumed(int fingerId) {
    auto* s = InputSystem::current();
    return s && s->isTouchConsumed(fingerId);
}

} // namespace engine
