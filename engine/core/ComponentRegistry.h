#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Creates components by their type name, for scenes, templates and cloning.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void add(std::string name, Factory factory);
    static std::unique_ptr<Component> create(std::string_view name);
    static bool has(std::string_view name);
    static std::vector<std::string> names();

    template <class T> struct Registrar {
        Registrar() {
            add(T::kTypeName, [] { return std::make_unique<T>(); });
        }
    };
};

} // namespace engine

#define ENGINE_REGISTER_CAT2(a, b) a##b
#define ENGINE_REGISTER_CAT(a, b) ENGINE_REGISTER_CAT2(a, b)
// Registers a component type (declared with ENGINE_COMPONENT) by its name. Put it in
// the component's .cpp file at namespace scope.
#define ENGINE_REGISTER_COMPONENT(Type)                                                                      \
    static const ::engine::ComponentRegistry::Registrar<Type> ENGINE_REGISTER_CAT(kRegistrar_, __LINE__)
