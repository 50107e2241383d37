/*
 * Shows one outfit entry and reports presses on it by index. awake connects the click, InitButton
 * gives the entry its look and index, and SetButtonState switches the two marks. A press raises
 * OnPress with the index last stored.
 */
#include "game/screens/HelmetThemeButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/screens/ScreenButtons.h"

ENGINE_REGISTER_COMPONENT(HelmetThemeButtonNew);

void HelmetThemeButtonBase::fields(engine::FieldVisitor& v) {
    v("_icon", _icon);
    v("_background", _background);
    v("_index", _index);
    v("selectedSprite", selectedSprite);
    v("ownedSprite", ownedSprite);
}

void HelmetThemeButtonNew::awake() {
    // The flag keeps a repeated awake from connecting the click twice, which would raise OnPress
    // twice for one press.
    if (!_bound) {
        _bound = true;
        ScreenButtons::OnClick(gameObject().getComponent<engine::UIButton>(), *this,
                               &HelmetThemeButtonNew::ButtonPressed);
    }
}

void HelmetThemeButtonNew::InitButton(const std::string& iconSpriteName, const engine::Color& backgroundColor,
                                      const engine::Color& iconColor, int index) {
    if (_icon) {
        // An empty name keeps the sprite already set; the tint below is applied either way.
        if (!iconSpriteName.empty()) {
            _icon->setSpriteName(iconSpriteName);
        }
        _icon->setColor(iconColor);
    }
    if (_background) {
        _background->setColor(backgroundColor);
    }
    _index = index;
}

void HelmetThemeButtonNew::SetButtonState(int state) {
    // A value outside 0 to 2 leaves both marks as they were.
    if (state < kNotOwned || state > kSelected) {
        return;
    }
    if (selectedSprite) {
        // The marks exclude each other: state 2 shows only the selected mark, state 1 only the
        // owned one, and state 0 neither.
        selectedSprite->setActive(state == kSelected);
    }
    if (ownedSprite) {
        ownedSprite->setActive(state == kOwned);
    }
}

void HelmetThemeButtonNew::ButtonPressed() {
    OnPress.raise(_index);
}
