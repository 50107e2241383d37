/*
 * Keeps one list of enabled lights for the whole program, which onEnable joins and onDisable or
 * the destructor leaves, and picks the brightest from it.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(Light);

namespace {

std::vector<Light*>& lightList() {
    static std::vector<Light*> list;
    return list;
}

} // namespace

void Light::onEnable() {
    if (!listed_) {
        listed_ = true;
        lightList().push_back(this);
    }
}

void Light::onDisable() {
    std::erase(lightList(), this);
    listed_ = false;
}

Light::~Light() {
    if (listed_) {
        std::erase(lightList(), this);
    }
}

Light* Light::main() {
    Light* best = nullptr;
    for (Light* l : lightList()) {
        // The comparison is strict, so among equals the light listed first wins.
        if (!best || l->intensity > best->intensity) {
            best = l;
        }
    }
    return best;
}

} // namespace engine
