/*
 * Drives a message label through one cycle of show, fold and hide. awake() leaves the object
 * inactive until ShowMessage activates it, sets the label up and starts Fold, which ends by hiding
 * the object and reporting that the next message may come. Two kinds of hiding share the label's
 * enabled state, and _wasPermanentlyHidden keeps the temporary one from undoing the other.
 */
#include "game/ui_framework/UIMessageHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "game/ui_framework/UISliderInControllerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(UIMessageHelperNew);

void UIMessageHelperBase::fields(engine::FieldVisitor& v) {
    v("_label", _label);
    v("shownColor", shownColor);
}

void UIMessageHelperNew::awake() {
    if (!_label) {
        _label = gameObject().getComponent<engine::UILabel>();
    }
    if (_label) {
        _label->setAlpha(0);
    }
    gameObject().setActive(false);
}

bool UIMessageHelperNew::IsShowing() const {
    return gameObject().activeSelf() && _label && _label->enabled() && !_label->text().empty();
}

void UIMessageHelperNew::ShowMessage(const std::string& text, bool bigText) {
    _wasPermanentlyHidden = false;
    gameObject().setActive(true);
    if (_label) {
        _label->setEnabled(true);
        _label->setText(text);
        // Also brings back the opacity that awake() set to zero.
        _label->setColor(shownColor);
        _label->setFontSize(bigText ? 50 : 40);
    }
    stopAllRoutines();
    startRoutine(Fold());
}

void UIMessageHelperNew::DisableShowLabel() {
    if (!_label) {
        return;
    }
    // Set only if there is a text to suppress; ShowMessage clears it for the next one.
    _wasPermanentlyHidden = !_label->text().empty();
    _label->setEnabled(false);
}

void UIMessageHelperNew::SetTemporaryHidden(bool hidden) {
    if (_label) {
        _label->setEnabled(!hidden && !_wasPermanentlyHidden);
    }
}

engine::Routine UIMessageHelperNew::Fold() {
    co_await engine::seconds(kShowSeconds);
    engine::Transform& t = _label ? _label->transform() : transform();
    const glm::vec3 start = t.localScale();
    const glm::vec3 end(start.x, 0, start.z);
    float fold = 0;
    while (fold < 1) {
        // At 0.05 s a frame, fold grows by about 0.25 each time, so the height shrinks to nothing
        // in about four steps. The clamp keeps a long frame from pushing the scale below zero.
        fold = std::clamp(fold + engine::Time::deltaTime() / kFoldSeconds, 0.0f, 1.0f);
        t.setLocalScale(start + (end - start) * fold);
        if (fold < 1) {
            co_await engine::nextFrame();
        }
    }
    co_await engine::seconds(kAfterFoldSeconds);
    if (_label) {
        _label->setText("");
    }
    t.setLocalScale(start);
    gameObject().setActive(false);
    // Comes last, after the scale is restored and the object hidden; if this call shows a new
    // message at once, nothing here can hide it again.
    UISliderInControllerNew::ReadyForNextMessage();
}
