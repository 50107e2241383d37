/*
 * Keeps a table from full class names to factories, filled by registration and read when an object
 * is made by name.
 */
#include "game/platform_sdk/SdkClassRegistry.h"

#include <map>

namespace Zenpa {
namespace {
// Built on first call, because registrations run during static initialization, whose order across
// source files is not fixed.
std::map<std::string, SdkClassRegistry::Factory, std::less<>>& classes() {
    static std::map<std::string, SdkClassRegistry::Factory, std::less<>> table;
    return table;
}
} // namespace

void SdkClassRegistry::Register(const std::string& fullName, Factory factory) {
    classes()[fullName] = std::move(factory);
}

void SdkClassRegistry::Unregister(const std::string& fullName) {
    classes().erase(fullName);
}

bool SdkClassRegistry::Has(std::string_view fullName) {
    return classes().find(fullName) != classes().end();
}

std::unique_ptr<SdkObject> SdkClassRegistry::Make(std::string_view fullName) {
    auto it = classes().find(fullName);
    // An empty factory counts as a missing class.
    return it == classes().end() || !it->second ? nullptr : it->second();
}

} // namespace Zenpa
