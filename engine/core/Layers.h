#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names. The game names its own layers at start-up.
class Layers {
public:
    static constexpr int kCount = 32;
    static const std::string& name(int layer);
    // The layer with this name, or -1.
    static int nameToLayer(std::string_view name);
    static void setName(int layer, std::string name);
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
    static void resetToDefaults();
    // Names layers from the resource "ProjectSettings/Layers": {"8": "Character", ...}.
    static void loadProjectLayers();
};

} // namespace engine
