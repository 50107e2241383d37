/*
 * Edits a line of text from key presses while the field is selected. One shared reference holds
 * the selected field, so at most one takes keys at a time. Typing ends through submit, which
 * raises onSubmit, or through cancel, which restores the earlier text; both go through
 * select(false), which redraws the label without its caret.
 */
#include "engine/ui/UIInput.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"

#include <cstdint>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIInput);

namespace {
Ref<UIInput>& selected() {
    static Ref<UIInput> input;
    return input;
}
// The frame in which a field last ended with Return or Escape, plus one (0: never).
std::uint64_t& keyEndFrame() {
    static std::uint64_t frame = 0;
    return frame;
}
} // namespace

void UIInput::fields(FieldVisitor& v) {
    v("label", label);
    v("validation", validation);
    v("characterLimit", characterLimit);
    v("value", value_);
}

UIInput* UIInput::selection() {
    return selected().get();
}

bool UIInput::keysTaken() {
    // The ending key still counts as taken for the rest of its frame. Return in frame 41 stores
    // 42, which matches 41 + 1 but no longer 42 + 1.
    return selection() || keyEndFrame() == Time::frameCount() + 1;
}

void UIInput::start() {
    show();
}

void UIInput::onDisable() {
    if (isSelected()) {
        // Ends the typing so that a disabled field does not stay selected.
        submit();
    }
}

void UIInput::setValue(std::string text) {
    value_ = std::move(text);
    show();
}

void UIInput::show() {
    if (label) {
        label->setText(isSelected() ? value_ + "|" : value_);
    }
}

void UIInput::select(bool on) {
    if (on == isSelected()) {
        return;
    }
    if (on) {
        if (UIInput* other = selection()) {
            // The other field submits before this one takes the selection, so its listeners run
            // while nothing is selected.
            other->submit();
        }
        selected() = Ref<UIInput>(this);
        // Remembered for cancel.
        before_ = value_;
    } else {
        selected() = Ref<UIInput>();
    }
    show();
}

bool UIInput::allows(char c) const {
    if (static_cast<int>(value_.size()) >= characterLimit) {
        return false;
    }
    if (c >= '0' && c <= '9') {
        return true;
    }
    if (validation == UIInputValidation::None) {
        return c >= ' ' && c <= '~';
    }
    // A minus is accepted only as the first character, and a point once and only for Float: "-1.5"
    // can be typed, but a second point is refused.
    if (c == '-') {
        return value_.empty();
    }
    return c == '.' && validation == UIInputValidation::Float && value_.find('.') == std::string::npos;
}

bool UIInput::type(char c) {
    if (!allows(c)) {
        return false;
    }
    value_ += c;
    show();
    return true;
}

void UIInput::backspace() {
    if (!value_.empty()) {
        value_.pop_back();
        show();
    }
}

void UIInput::submit() {
    // Deselects first, so a listener of onSubmit may select another field without having that
    // undone here.
    select(false);
    onSubmit.raise(value_);
}

void UIInput::cancel() {
    // Restored before select(false), whose call to show then displays the old text.
    value_ = before_;
    select(false);
}

void UIInput::readKeys() {
    for (int k = 0; k <= 9; ++k) {
        // Relies on the key codes of the digits following one another from Alpha0.
        if (Input::getKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + k))) {
            type(static_cast<char>('0' + k));
        }
    }
    if (Input::getKeyDown(KeyCode::Period)) {
        type('.');
    }
    if (Input::getKeyDown(KeyCode::Minus)) {
        type('-');
    }
    if (Input::getKeyDown(KeyCode::Backspace)) {
        backspace();
    }
}

void UIInput::update() {
    if (!isSelected()) {
        return;
    }
    // Read before the ending keys, so a digit pressed in the same frame as Return is part of the
    // submitted value.
    readKeys();
    if (Input::getKeyDown(KeyCode::Return)) {
        // Set before submit, so keysTaken already answers true inside the listeners, when the
        // selection is gone.
        keyEndFrame() = Time::frameCount() + 1;
        submit();
    } else if (Input::getKeyDown(KeyCode::Escape)) {
        keyEndFrame() = Time::frameCount() + 1;
        cancel();
    } else if (Input::getMouseButtonDown(kMouseLeft) && UICamera::hoveredObject() != &gameObject()) {
        // A press anywhere else ends the typing, as a phone's keyboard closes.
        submit();
    }
}

} // namespace engine
