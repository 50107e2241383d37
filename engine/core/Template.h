#pragma once

#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;

// An object template: a JSON document describing one object tree, loaded from
// assets/ and instantiated with Engine::instantiate.
class Template {
public:
    Template(std::string path, nlohmann::ordered_json document)
        : path_(std::move(path)), doc_(std::move(document)) {}
    const std::string& path() const { return path_; }
    const nlohmann::ordered_json& document() const { return doc_; }

    // The built, never-active copy that instances are cloned from (kept by the engine
    // that built it; rebuilt when that engine is gone).
    Ref<GameObject>& prototype() const { return prototype_; }

private:
    std::string path_;
    nlohmann::ordered_json doc_;
    mutable Ref<GameObject> prototype_;
};

} // namespace engine
