#include "game/screens/CustomizeControlNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_COMPONENT(CustomizeControlNew);

void CustomizeControlNew::fields(engine::FieldVisitor& v) {
    v("body", body);
    v("parts", parts);
    v("Skins", Skins);
}

void CustomizeControlNew::onEnable() {
    ShowParts(true);
}

void CustomizeControlNew::onDisable() {
    ShowParts(false);
}

void CustomizeControlNew::Show(bool show) {
    gameObject().setActive(show);
    ShowParts(show);
}

void CustomizeControlNew::ShowParts(bool show) {
    for (auto& part : parts) {
        if (part) {
            part->setActive(show);
        }
    }
    // The outfits hang on the shared bones beside the other bodies' ones: a hidden body's
    // outfit would show on whichever body is shown. Showing picks the outfit again.
    if (!show) {
        for (auto& skin : Skins) {
            if (skin) {
                skin->gameObject().setActive(false);
            }
        }
    }
}

void CustomizeControlNew::ChangeSkin(int index) {
    for (auto& skin : Skins) {
        if (skin) {
            skin->gameObject().setActive(false);
        }
    }
    if (index < 0 || static_cast<std::size_t>(index) >= Skins.size() ||
        !Skins[static_cast<std::size_t>(index)]) {
        return;
    }
    engine::Renderer& skin = *Skins[static_cast<std::size_t>(index)];
    skin.gameObject().setActive(true);
    if (body) {
        body->setSharedMaterial(skin.sharedMaterial());
    }
}
