/*
 * Shows one outfit entry and reports taps on it by index. SetColors fills in the sprites, index,
 * lock mark and selection in one go, and Refresh later updates the lock and selection. A tap
 * reaches ButtonPressed through the subscription made in awake and raises _onPress with _index, so
 * the index must be set before listeners can tell entries apart. _isSelected remembers the last
 * selection, which lets repeated refreshes leave a running pulse alone.
 */
#include "game/screens/CharacterThemeButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"

ENGINE_REGISTER_COMPONENT(CharacterThemeButtonNew);

void CharacterThemeButtonNew::fields(engine::FieldVisitor& v) {
    v("_background", _background);
    v("_icon", _icon);
    v("_locked", _locked);
    v("_select", _select);
    v("_anim", _anim);
}

void CharacterThemeButtonNew::awake() {
    // A copy made by the outfit column runs awake again, on its own button.
    if (_bound) {
        return;
    }
    _bound = true;
    engine::Ref<CharacterThemeButtonNew> me(this);
    if (auto* button = gameObject().getComponent<engine::UIButton>()) {
        button->clicked.subscribe([me] {
            if (me) {
                me->ButtonPressed();
            }
        });
    }
}

// An empty handler is not subscribed, as calling an empty std::function throws; the caller gets
// handle 0 instead.
engine::EventHandle CharacterThemeButtonNew::AddOnPressListener(std::function<void(int)> handler) {
    return handler ? _onPress.subscribe(std::move(handler)) : 0;
}

void CharacterThemeButtonNew::SetColors(const std::string& background, const std::string& icon, int index,
                                        bool unlocked, bool selected) {
    if (_background) {
        _background->setSpriteName(background);
    }
    if (_icon) {
        _icon->setSpriteName(icon);
    }
    _index = index;
    SetLocked(unlocked);
    if (_select) {
        _select->gameObject().setActive(selected);
    }
    // Stored directly, without OnSelected, so the tweener is not touched here and a Refresh with
    // the same selection changes nothing on the mark.
    _isSelected = selected;
}

void CharacterThemeButtonNew::Refresh(bool unlocked, bool selected) {
    SetLocked(unlocked);
    if (selected) {
        OnSelected();
    } else {
        UnSelect();
    }
}

// The argument is the unlocked state, hence the negation: true hides the lock mark.
void CharacterThemeButtonNew::SetLocked(bool unlocked) {
    if (_locked) {
        _locked->gameObject().setActive(!unlocked);
    }
}

void CharacterThemeButtonNew::OnSelected() {
    // Without this check each Refresh of the selected outfit would restart the pulse.
    if (_isSelected) {
        return;
    }
    _isSelected = true;
    if (_select) {
        _select->transform().setLocalScale(glm::vec3(1));
        _select->gameObject().setActive(true);
    }
    if (_anim) {
        _anim->resetToBeginning();
        _anim->setEnabled(true);
        _anim->playForward();
    }
}

void CharacterThemeButtonNew::UnSelect() {
    if (!_isSelected) {
        return;
    }
    _isSelected = false;
    if (_select) {
        // The pulse may have stopped at any size, so the scale goes back to 1.
        _select->transform().setLocalScale(glm::vec3(1));
        _select->gameObject().setActive(false);
    }
    if (_anim) {
        _anim->setEnabled(false);
    }
}
