/*
 * Drives one boost button: it slides in and out on a spring, lights up under a press and passes
 * taps to its panel. The panel calls InitSlideinButton first, which leaves the button untappable
 * until Show turns the collider on. A click goes through Send to the panel's SlideinPowerupClicked
 * with the button's index, so the button never spends a boost itself. Press and release only
 * change the background colour, with releaseFade_ holding the fade's progress for update.
 */
#include "game/screens/SlideinPowerupButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/GameNew.h"
#include "game/screens/SlideinPowerupHelperNew.h"

ENGINE_REGISTER_COMPONENT(SlideinPowerupButtonNew);

namespace {
// Without a running game nothing counts as paused, so the button still reacts to a press.
bool gamePaused() {
    const GameNew* game = GameNew::Instance();
    return game && game->isPaused();
}
} // namespace

void SlideinPowerupButtonBase::fields(engine::FieldVisitor& v) {
    v("_model", _model);
    v("_background", _background);
    v("_amount", _amount);
}

void SlideinPowerupButtonNew::awake() {
    engine::Ref<SlideinPowerupButtonNew> me(this);
    if (auto* button = gameObject().getComponent<engine::UIButton>()) {
        // The handlers capture a Ref and test it, so an event raised after the button is destroyed
        // does nothing.
        subscriptions_.emplace_back(button->clicked, button->clicked.subscribe([me] {
            if (me) {
                me->Send();
            }
        }));
    }
    auto& listener = engine::UIEventListener::get(gameObject());
    subscriptions_.emplace_back(listener.pressed,
                                listener.pressed.subscribe([me](engine::GameObject&, bool down) {
                                    if (!me) {
                                        return;
                                    }
                                    if (down) {
                                        me->OnPressButton();
                                    } else {
                                        me->OnReleaseButton();
                                    }
                                }));
}

engine::UIHitRect* SlideinPowerupButtonNew::collider() const {
    return gameObject().getComponent<engine::UIHitRect>();
}

bool SlideinPowerupButtonNew::ColliderEnabled() const {
    const engine::UIHitRect* hit = collider();
    return hit && hit->enabled();
}

void SlideinPowerupButtonNew::SetCollider(bool on) {
    if (engine::UIHitRect* hit = collider()) {
        hit->setEnabled(on);
    }
}

void SlideinPowerupButtonNew::InitSlideinButton(SlideinPowerupHelperNew& helper, int buttonIndex,
                                                PropTypeNew kind, const glm::vec3& position) {
    _helper = &helper;
    index = buttonIndex;
    // The kind has to be set before UpdateAmount, which looks up the stock by propType.
    propType = kind;
    gameObject().transform().setLocalPosition(position);
    UpdateAmount();
    SetCollider(false);
    hasInit = true;
}

void SlideinPowerupButtonNew::Show(const glm::vec3& offPosition, const glm::vec3& onPosition) {
    SetCollider(true);
    ResetPowerupButtonColor();
    // The button is put at its start position before the spring begins, so it slides in from there
    // wherever an earlier hide had left it.
    gameObject().transform().setLocalPosition(offPosition);
    engine::SpringPosition::begin(gameObject(), onPosition, kSpringStrength);
}

void SlideinPowerupButtonNew::Hide(bool instant, const glm::vec3& offPosition) {
    // Taps are cut off before the slide out starts, so a button on its way out cannot be used.
    SetCollider(false);
    if (instant) {
        if (auto* spring = gameObject().getComponent<engine::SpringPosition>()) {
            // A spring still running from Show would pull the button back towards its old target
            // after the jump.
            spring->setEnabled(false);
        }
        gameObject().transform().setLocalPosition(offPosition);
        return;
    }
    engine::SpringPosition::begin(gameObject(), offPosition, kSpringStrength);
}

void SlideinPowerupButtonNew::UpdateAmount() {
    if (_amount) {
        _amount->setText(std::to_string(PlayerInfoNew::Instance().GetUpgradeAmount(propType)));
    }
}

void SlideinPowerupButtonNew::Send() {
    // The panel is held by a Ref and can be gone, so it is tested along with hasInit before the
    // call.
    if (!hasInit || !_helper) {
        engine::Log::error(gameObject().name() + " was used without being initialized");
        return;
    }
    _helper->SlideinPowerupClicked(index);
}

void SlideinPowerupButtonNew::OnPressButton() {
    if (!gamePaused()) {
        SetPowerupColor(false);
    }
}

void SlideinPowerupButtonNew::OnReleaseButton() {
    // Release is not held back by a pause, so a button pressed just before one still gets its fade
    // started.
    SetPowerupColor(true);
}

void SlideinPowerupButtonNew::SetPowerupColor(bool animateIn) {
    if (!animateIn) {
        // A negative value means that no fade is running. Setting it here stops a fade left from
        // the last release from painting over the pressed colour.
        releaseFade_ = -1;
        if (_background) {
            _background->setColor(ACTIVE_BUTTON_BACKGROUND_COLOR);
        }
        return;
    }
    releaseFade_ = 0;
}

void SlideinPowerupButtonNew::update() {
    if (releaseFade_ < 0) {
        return;
    }
    // Progress goes from 0 to 1 in kReleaseFade seconds: a frame of 0.1 s adds 0.2, so five such
    // frames finish it. The cap at 1 makes the last colour exactly the inactive one.
    releaseFade_ = std::min(releaseFade_ + engine::Time::deltaTime() / kReleaseFade, 1.0f);
    if (_background) {
        _background->setColor(engine::Color::lerp(ACTIVE_BUTTON_BACKGROUND_COLOR,
                                                  INACTIVE_BUTTON_BACKGROUND_COLOR, releaseFade_));
    }
    if (releaseFade_ >= 1) {
        releaseFade_ = -1;
    }
}

void SlideinPowerupButtonNew::onDisable() {
    // update does not run while the component is disabled, so a fade under way would leave the
    // background stuck between two colours.
    ResetPowerupButtonColor();
}

void SlideinPowerupButtonNew::ResetPowerupButtonColor() {
    releaseFade_ = -1;
    if (_background) {
        _background->setColor(INACTIVE_BUTTON_BACKGROUND_COLOR);
    }
}
