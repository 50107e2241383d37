/*
 * Keeps one process-wide table of layer names, filled with the defaults on first use and shared by
 * the static methods. Lookups scan the table each time, so a rename takes effect at once, while
 * masks built earlier keep their bits.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <array>
#include <string>

namespace engine {
namespace {
std::array<std::string, Layers::kCount> defaults() {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n = defaults();
    return n;
}
} // namespace

const std::string& Layers::name(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? names()[static_cast<std::size_t>(layer)] : empty;
}

int Layers::nameToLayer(std::string_view name) {
    // Unnamed layers such as 3 hold an empty string, so without this check an empty name would
    // match the first of them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kCount; ++i) {
        if (names()[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) {
        names()[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
    std::uint32_t m = 0;
    for (auto n : list) {
        int l = nameToLayer(n);
        if (l >= 0) {
            // Unknown names add no bit. "Default" and "UI" give 1 | 32 = 33.
            m |= 1u << l;
        }
    }
    return m;
}

void Layers::resetToDefaults() {
    names() = defaults();
}

void Layers::loadProjectLayers() {
    auto doc = Resources::loadJson("ProjectSettings/Layers");
    if (!doc || !doc->is_object()) {
        return;
    }
    for (auto& [key, value] : doc->items()) {
        // Stays -1 when std::stoi throws, so a key that is not a number ends in the same error as
        // one out of range. Layers not listed keep their names.
        int index = -1;
        try {
            index = std::stoi(key);
        } catch (const std::exception&) {
        }
        if (index < 0 || index >= kCount || !value.is_string()) {
            Log::error("ProjectSettings/Layers: bad entry \"" + key + "\"");
            continue;
        }
        setName(index, value.get<std::string>());
    }
}

} // namespace engine
