#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a named set of root objects and the scene's own settings (sky,
// fog, lighting), which the render layer reads.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* findRoot(std::string_view name) const;
    // A path whose first part names a root object, e.g. "Track/Piece1".
    GameObject* findPath(std::string_view path) const;
    const nlohmann::ordered_json& settings() const { return settings_; }
    void setSettings(nlohmann::ordered_json settings) { settings_ = std::move(settings); }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    bool loaded_ = false;
    bool persistent_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    nlohmann::ordered_json settings_ = nlohmann::ordered_json::object();
};

} // namespace engine
