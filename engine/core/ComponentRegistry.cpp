/*
 * Keeps one map from type name to factory, which registrars fill and create looks up, giving null
 * for an unknown name.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& factories() {
    // Built on first use, so registrars in other source files can add to it in whatever order
    // static initialisation runs.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
    return f;
}
} // namespace

void ComponentRegistry::add(std::string name, Factory factory) {
    factories()[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) {
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::has(std::string_view name) {
    return factories().find(name) != factories().end();
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (auto& [name, f] : factories()) {
        out.push_back(name);
    }
    return out;
}

} // namespace engine
