/*
 * Writes the player's helmet count on a label and animates gains. Enabling the component and each
 * onPowerupAmountChanged event lead to UpdateLabels, which writes a first, equal or lower count
 * directly and starts CountUp for a higher one. _lastAmountSet is the number the label shows, and
 * CountUp raises it step by step to the live count. _countUpCoroutineRunning keeps a second
 * count-up from starting and is also the loop's condition, which onDisable clears.
 */
#include "game/screens/UIHelmetUpdateLabelNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/PropTypeNew.h"
#include "game/ui_framework/ScrollingTextLabelNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(UIHelmetUpdateLabelNew);

void UIHelmetUpdateLabelBase::fields(engine::FieldVisitor& v) {
    v("amountLabel", amountLabel);
    v("blinkSprite", blinkSprite);
    v("scrollingLabelPrefab", scrollingLabelPrefab);
}

int UIHelmetUpdateLabelNew::CurrentCount() {
    return PlayerInfoNew::Instance().GetUpgradeAmount(PropTypeNew::helmet);
}

void UIHelmetUpdateLabelNew::onEnable() {
    engine::Ref<UIHelmetUpdateLabelNew> me(this);
    auto& changed = PlayerInfoNew::Instance().onPowerupAmountChanged;
    _powerups = engine::Subscription(changed, changed.subscribe([me] {
        if (me) {
            me->UpdateLabels();
        }
    }));
    // -1 stands for nothing shown yet, so the count is written directly instead of being counted
    // up from an old value.
    _lastAmountSet = -1;
    UpdateLabels();
    if (blinkSprite) {
        blinkSprite->gameObject().setActive(false);
    }
}

void UIHelmetUpdateLabelNew::onDisable() {
    _powerups.reset();
    _countUpCoroutineRunning = false;
}

void UIHelmetUpdateLabelNew::ShowAmount(int amount) {
    if (amountLabel) {
        amountLabel->setText(std::to_string(amount));
    }
}

void UIHelmetUpdateLabelNew::UpdateLabels() {
    const int amount = CurrentCount();
    // From 5, a count of 3 is written at once, while 8 starts the count-up. If one is already
    // running, nothing is needed, as it reads the live count itself.
    if (_lastAmountSet == -1 || amount <= _lastAmountSet) {
        ShowAmount(amount);
        _lastAmountSet = amount;
    } else if (!_countUpCoroutineRunning) {
        startRoutine(CountUp());
    }
}

void UIHelmetUpdateLabelNew::SpawnPlusOne() {
    auto source = scrollingLabelPrefab.empty() ? nullptr : scrollingLabelPrefab.get();
    engine::GameObject* made =
        source ? engine::Engine::current().instantiate(*source, &gameObject()) : nullptr;
    if (!made) {
        return;
    }
    auto* scrolling = made->getComponent<ScrollingTextLabelNew>();
    if (!scrolling) {
        engine::Log::error("No ScrollingTextLabelNew component on scrollingLabelPrefab");
        // The copy already hangs under this object, so it is removed rather than left behind.
        engine::Engine::current().destroy(*made);
        return;
    }
    scrolling->StartScrolling("+1", SCROLL_TEXT_STARTOFFSET, SCROLL_TEXT_ENDOFFSET, 1.0f, 0.5f, true);
}

engine::Routine UIHelmetUpdateLabelNew::CountUp() {
    if (_countUpCoroutineRunning) {
        co_return;
    }
    _countUpCoroutineRunning = true;
    while (_countUpCoroutineRunning) {
        // Read anew at each step, so changes during the animation count. From 5 to 7 the label
        // shows 6, then 7, and the next pass ends the loop.
        const int count = CurrentCount();
        if (_lastAmountSet >= count) {
            if (_lastAmountSet != count) {
                ShowAmount(count);
                _lastAmountSet = count;
            }
            _countUpCoroutineRunning = false;
            co_return;
        }
        ++_lastAmountSet;
        ShowAmount(_lastAmountSet);
        SpawnPlusOne();
        if (blinkSprite) {
            blinkSprite->gameObject().setActive(true);
            float f = 0;
            while (f < 1) {
                // At 4 per second a flash lasts a quarter of a second. The cap at 1 keeps the
                // alpha, 1 - f, from going below 0 on a long frame.
                f = std::min(f + kFlashRate * engine::Time::deltaTime(), 1.0f);
                blinkSprite->setColor({1, 1, 1, 1 - f});
                co_await engine::nextFrame();
            }
            blinkSprite->gameObject().setActive(false);
        }
        // Without a blink sprite this is the loop's one wait; lacking it, all the steps would run
        // in a single frame.
        co_await engine::seconds(kStepPause);
    }
}
