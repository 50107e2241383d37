#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIEventHandler.h"

#include <string>

namespace engine {

class UILabel;

enum class UIInputValidation { None = 0, Integer = 1, Float = 2 };

// A one-line field typed on the keyboard: a click selects it, digits (and, by its
// validation, a point and a leading minus) are appended, Backspace removes the last
// character, Return or a press elsewhere submits, Escape restores the text it had.
class UIInput : public Component, public UIEventHandler {
    ENGINE_COMPONENT(UIInput)
    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onClick() override { select(true); }

    Ref<UILabel> label;
    UIInputValidation validation = UIInputValidation::Float;
    int characterLimit = 12;
    // Raised with the text when it is submitted.
    Event<const std::string&> onSubmit;

    const std::string& value() const { return value_; }
    // Sets the text without submitting it.
    void setValue(std::string text);
    bool isSelected() const { return selection() == this; }
    void select(bool on);
    // One typed character; refused when the validation does not allow it here.
    bool type(char c);
    void backspace();
    void submit();
    void cancel();
    // The field being typed into, or null.
    static UIInput* selection();
    // Whether this frame's Return or Escape belongs to a field (one is selected, or one ended
    // with it): the screens leave those keys alone then.
    static bool keysTaken();

private:
    bool allows(char c) const;
    void show();
    void readKeys();

    std::string value_;
    std::string before_;
};

} // namespace engine
