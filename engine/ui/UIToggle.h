#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIEventHandler.h"

#include <vector>

namespace engine {

class UIWidget;

// An on / off switch flipped by a click. Toggles of the same non-zero group act as radio
// buttons: turning one on turns the others off.
class UIToggle : public Component, public UIEventHandler {
    ENGINE_COMPONENT(UIToggle)
    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

    int group = 0;
    bool startsActive = false;
    // Shown (alpha 1) while on, hidden (alpha 0) while off.
    Ref<UIWidget> activeSprite;
    // In a group, whether clicking the active toggle may turn it off.
    bool optionCanBeNone = false;
    Event<bool> onChange;

    bool value() const { return value_; }
    void setValue(bool on) { set(on, true); }
    // Sets the state; `notify` false changes it quietly.
    void set(bool on, bool notify);
    void onClick() override;

    static UIToggle* getActiveToggle(int group);

private:
    static std::vector<UIToggle*>& all();
    bool value_ = false;
    bool started_ = false;
};

} // namespace engine
