#pragma once

#include "engine/core/Component.h"
#include "game/core/LanguageKey.h"

// Shows a localised text on the label beside it, once, when it starts. Templates name the
// key by its name ("languageKey": "Settings").
class LabelAutoLanguage : public engine::Component {
    ENGINE_COMPONENT(LabelAutoLanguage)
    void fields(engine::FieldVisitor& v) override;
    void start() override;

    LanguageKey languageKey{};
};
