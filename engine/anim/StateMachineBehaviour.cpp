/*
 * Keeps one map from type name to factory, which Registrar objects fill during static
 * initialisation and create reads.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& factories() {
    // Local to the function, so it is constructed before the first Registrar uses it, whichever
    // source file that is in.
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> map;
    return map;
}
} // namespace

void StateMachineBehaviour::registerType(std::string name, Factory factory) {
    factories()[std::move(name)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::create(std::string_view name) {
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

} // namespace engine
