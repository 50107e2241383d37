#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Renderer;
} // namespace engine
class CustomizeControlNew;

// Finds the per-character bodies inside a character model and shows one of them.
class CharacterCustomizationNew : public engine::Component {
    ENGINE_COMPONENT(CharacterCustomizationNew)

    struct CustomControl {
        std::string name;
        engine::Ref<CustomizeControlNew> customSets;
    };

    // The root searched for bodies; the model itself when unset.
    engine::Ref<engine::GameObject> characterTransform;
    std::optional<std::vector<CustomControl>> Customs;

    void fields(engine::FieldVisitor& v) override;

    // Shows the body named `name` in theme `themeIndex` and hides the others; the body's
    // renderer, or none when no body has that name (then all are hidden).
    engine::Renderer* Customize(const std::string& name, int themeIndex);
    const std::vector<CustomControl>& Controls();
};
