/*
 * Keeps an on/off state in step with a sprite's alpha and with the other toggles of its group.
 * Clicks and setValue() end in set(), which finds the rest of the group through a list that holds
 * a toggle from onEnable() to onDisable().
 */
#include "engine/ui/UIToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIToggle);

std::vector<UIToggle*>& UIToggle::all() {
    static std::vector<UIToggle*> toggles;
    return toggles;
}

void UIToggle::fields(FieldVisitor& v) {
    v("group", group);
    v("startsActive", startsActive);
    v("activeSprite", activeSprite);
    v("optionCanBeNone", optionCanBeNone);
}

void UIToggle::onEnable() {
    all().push_back(this);
}

void UIToggle::onDisable() {
    auto& list = all();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void UIToggle::start() {
    if (!started_) {
        started_ = true;
        set(startsActive, false);
        // set() returns early when the start state equals the current one, so the sprite is
        // brought in line here.
        if (auto* w = activeSprite.get()) {
            w->setAlpha(value_ ? 1.0f : 0.0f);
        }
    }
}

UIToggle* UIToggle::getActiveToggle(int g) {
    for (UIToggle* t : all()) {
        if (t->group == g && t->value_) {
            return t;
        }
    }
    return nullptr;
}

void UIToggle::onClick() {
    if (value_ && group != 0 && !optionCanBeNone) {
        return; // a radio group always keeps one on
    }
    setValue(!value_);
}

void UIToggle::set(bool on, bool notify) {
    if (on == value_ && started_) {
        return;
    }
    value_ = on;
    // A call before start() counts as the start, so startsActive won't overwrite it later.
    started_ = true;
    if (on && group != 0) {
        // Walks a copy, because onChange handlers run inside the loop and may enable or disable
        // toggles, which changes the list.
        for (UIToggle* t : std::vector<UIToggle*>(all())) {
            if (t != this && t->group == group && t->value_) {
                t->set(false, notify);
            }
        }
    }
    if (auto* w = activeSprite.get()) {
        w->setAlpha(on ? 1.0f : 0.0f);
    }
    if (notify) {
        onChange.raise(on);
    }
}

} // namespace engine
