/*
 * Looks up root objects by exact name, and objects further down by handing the rest of a
 * slash-separated path to the matching root.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::findRoot(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->name() == name) {
            return r.get();
        }
    }
    return nullptr;
}

GameObject* Scene::findPath(std::string_view path) const {
    auto slash = path.find('/');
    // With no slash, substr(0, npos) is the whole path.
    GameObject* root = findRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) {
        return root;
    }
    return root->findPath(path.substr(slash + 1));
}

} // namespace engine
