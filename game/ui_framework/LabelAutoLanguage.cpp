/*
 * Passes a text key through the field visitor by name and puts its text on the label at start.
 */
#include "game/ui_framework/LabelAutoLanguage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "game/core/Strings.h"

ENGINE_REGISTER_COMPONENT(LabelAutoLanguage);

void LabelAutoLanguage::fields(engine::FieldVisitor& v) {
    std::string name(LanguageKeyName(languageKey));
    v("languageKey", name);
    // The name is looked up again after the visit, as the visitor may have changed it; an unknown
    // name leaves the key as it was.
    if (auto key = LanguageKeyFromName(name, true)) {
        languageKey = *key;
    } else {
        engine::Log::error(engine::Log::format("LabelAutoLanguage: no text key named ", name));
    }
}

void LabelAutoLanguage::start() {
    if (auto* label = getComponent<engine::UILabel>()) {
        label->setText(Strings::Get(languageKey));
    }
}
