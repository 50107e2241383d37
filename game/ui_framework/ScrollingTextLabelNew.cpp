/*
 * Runs one floating text at a time as a routine. Enabling hides the label and saves its colour,
 * StartScrolling checks the request, and Float moves and fades the label frame by frame, then
 * hides it again. _isScrolling blocks a second float, and _destroyOnDisable remembers a pending
 * destruction for the next onEnable.
 */
#include "game/ui_framework/ScrollingTextLabelNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ScrollingTextLabelNew);

void ScrollingTextLabelNew::onEnable() {
    if (label) {
        label->setEnabled(false);
        _labelBaseColor = label->color();
    }
    if (_destroyOnDisable) {
        // A float that asked to be destroyed was cut short by a disable.
        engine::Engine::current().destroy(gameObject());
    }
}

void ScrollingTextLabelNew::StartScrolling(const std::string& text, glm::vec3 start, glm::vec3 end,
                                           float duration, float fadeOutDuration, bool destroyWhenDone) {
    if (!(duration > 0)) {
        engine::Log::error("Duration must be > 0");
        return;
    }
    if (_isScrolling) {
        return;
    }
    startRoutine(Float(text, start, end, duration, fadeOutDuration, destroyWhenDone));
}

// The text is taken by value because the routine can outlive the caller's string.
engine::Routine ScrollingTextLabelNew::Float(std::string text, glm::vec3 start, glm::vec3 end, float duration,
                                             float fadeOutDuration, bool destroyWhenDone) {
    _isScrolling = true;
    _destroyOnDisable = destroyWhenDone;
    // A duration of 2 with a fade of 0.5 gives 0.75; a fade longer than the duration clamps to 0
    // and lasts the whole way.
    const float fadeStart = std::clamp((duration - fadeOutDuration) / duration, 0.0f, 1.0f);
    start.z = end.z = -1;
    if (label) {
        label->setText(text);
        label->setColor(_labelBaseColor);
        label->setEnabled(true);
    }
    for (float a = 0; a < 1;) {
        a = std::clamp(a + engine::Time::deltaTime() / duration, 0.0f, 1.0f);
        if (label) {
            label->transform().setLocalPosition(start + a * (end - start));
            // A fade of 0 makes fadeStart 1, and the second test then avoids dividing by zero.
            // With fadeStart 0.75, a = 0.875 gives half the base alpha.
            if (a >= fadeStart && fadeStart < 1) {
                label->setAlpha(_labelBaseColor.a * (1 - (a - fadeStart) / (1 - fadeStart)));
            }
        }
        co_await engine::nextFrame();
    }
    if (label) {
        label->setEnabled(false);
    }
    _isScrolling = false;
    if (destroyWhenDone) {
        engine::Engine::current().destroy(gameObject());
    }
}
