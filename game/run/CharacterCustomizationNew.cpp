/*
 * Shows one body of a character model and hides its siblings. Controls gathers the
 * CustomizeControlNew components under the root once and keeps the list, and Customize walks that
 * list, so a body added to the model after the first call is not found.
 */
#include "game/run/CharacterCustomizationNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/screens/CustomizeControlNew.h"

ENGINE_REGISTER_COMPONENT(CharacterCustomizationNew);

void CharacterCustomizationNew::fields(engine::FieldVisitor& v) {
    v("characterTransform", characterTransform);
}

const std::vector<CharacterCustomizationNew::CustomControl>& CharacterCustomizationNew::Controls() {
    if (!Customs) {
        Customs.emplace();
        engine::GameObject& root = characterTransform ? *characterTransform : gameObject();
        for (auto* control : root.getComponentsInChildren<CustomizeControlNew>(true)) {
            Customs->push_back({control->gameObject().name(), engine::Ref<CustomizeControlNew>(control)});
        }
    }
    return *Customs;
}

engine::Renderer* CharacterCustomizationNew::Customize(const std::string& name, int themeIndex) {
    engine::Renderer* shown = nullptr;
    for (const auto& record : Controls()) {
        CustomizeControlNew* control = record.customSets.get();
        // The list can outlive the bodies it points to, so a destroyed one reads as null and is
        // passed over.
        if (!control) {
            continue;
        }
        if (record.name == name) {
            control->Show(true);
            control->ChangeSkin(themeIndex);
            shown = control->body.get();
        } else {
            control->Show(false);
        }
    }
    return shown;
}
