#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class GameObject;
class UIWidget;

enum class UIButtonState { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

// Tints a widget (on `tweenTarget`, else this object) by the touch state: normal, under
// the pointer, pressed, or disabled.
class UIButtonColor : public Component, public UIEventHandler {
    ENGINE_COMPONENT(UIButtonColor)
    void fields(FieldVisitor& v) override;
    void start() override;
    void onDisable() override;

    Ref<GameObject> tweenTarget;
    Color hover{0.88f, 0.88f, 0.88f, 1};
    Color pressed{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    float duration = 0.2f;

    UIButtonState state() const { return state_; }
    // Moves to the state's colour, at once or over `duration`.
    void setState(UIButtonState s, bool instant);
    // The colour of the normal state (taken from the widget when first needed).
    Color defaultColor();
    void setDefaultColor(const Color& c);
    // False while the object's hit rectangle is disabled (or the component is).
    virtual bool isEnabled() const;

    void onPress(bool down) override;
    void onHover(bool over) override;

protected:
    UIWidget* targetWidget() const;
    Color colorFor(UIButtonState s);

private:
    void init();
    UIButtonState state_ = UIButtonState::Normal;
    Color default_ = Color::white();
    bool initialised_ = false;
    bool hovered_ = false;
};

} // namespace engine
