#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Renderer;
} // namespace engine

// The customisation control of one character body inside a character model, as the
// model asks for it; the character screens (subsystem 5) fill in the rest of it. The
// object is named with the character's model name. A body is built of parts that hang
// on the model's shared bones, so its parts follow the control's own active state.
class CustomizeControlNew : public engine::Component {
    ENGINE_COMPONENT(CustomizeControlNew)

    engine::Ref<engine::Renderer> body;
    std::vector<engine::Ref<engine::GameObject>> parts;
    std::vector<engine::Ref<engine::Renderer>> Skins;

    void fields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    // Shows the skin at `index` and gives its material to the body; past the last
    // skin every skin stays hidden.
    void ChangeSkin(int index);
    // The body at rest: no pose clip is kept for these bodies.
    void ShowPose() {}
    // Shows or hides the body: its object and the parts on the bones (hiding also hides
    // its outfits; showing leaves the outfit to ChangeSkin). The parts follow
    // the object's own enabling too, but a body switched before it was first enabled
    // hears nothing of it.
    void Show(bool show);

private:
    void ShowParts(bool show);
};
