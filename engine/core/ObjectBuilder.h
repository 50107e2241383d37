#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class RefField;
class Scene;

// Builds object trees from their JSON description (scenes and templates):
//
//   {"name": "Coin", "tag": "Coin", "layer": "Default", "active": true,
//    "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "template": "prefabs/other",            (optional: start from a template)
//    "components": [{"type": "MeshRenderer", "enabled": true, "mesh": "box"}],
//    "children": [ ... ]}
//
// Object references are paths from the document's top ("Body/Head"; "." is the
// template's root) and are resolved once the whole document is built. An object that
// does not parse, or names an unknown component or field, is skipped with an error
// naming the file and the place in it.
class ObjectBuilder {
public:
    explicit ObjectBuilder(std::string source) : source_(std::move(source)) {}
    ~ObjectBuilder();

    // Builds one object under `parent` (or at the root of `scene`). With
    // `startInactive` the object is left inactive; `activeOut` receives the active
    // flag the description asks for. Returns null when the object is skipped.
    GameObject* build(const nlohmann::ordered_json& desc, GameObject* parent, Scene& scene,
                      const std::string& pointer, bool startInactive = false, bool* activeOut = nullptr);

    // Resolves the references collected so far; `lookup` turns a path into an object.
    void resolve(const std::function<GameObject*(std::string_view)>& lookup);

    // Records a reference to resolve later (used by the field reader).
    void deferReference(std::unique_ptr<RefField> field, std::string path, std::string where);
    const std::string& source() const { return source_; }
    void error(const std::string& where, const std::string& message) const;

private:
    GameObject* buildChecked(const nlohmann::ordered_json& desc, GameObject* parent, Scene& scene,
                             const std::string& pointer, bool startInactive, bool* activeOut);
    bool applyObjectFields(GameObject& object, const nlohmann::ordered_json& desc,
                           const std::string& pointer);
    bool addComponents(GameObject& object, const nlohmann::ordered_json& list, const std::string& pointer);
    bool addChildren(GameObject& object, const nlohmann::ordered_json& list, Scene& scene,
                     const std::string& pointer);
    GameObject* buildFromTemplate(const nlohmann::ordered_json& desc, GameObject* parent, Scene& scene,
                                  const std::string& pointer, bool& templateActive);

    struct Pending {
        std::unique_ptr<RefField> field;
        std::string path;
        std::string where;
    };
    std::string source_;
    std::vector<Pending> pending_;
};

} // namespace engine
