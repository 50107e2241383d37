#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// An object template: a JSON document describing one object tree, loaded from
// assets/ and instantiated with Engine::instantiate.
class Template {
public:
    Template(std::string path, nlohmann::ordered_json document)
        : path_(std::move(path)), doc_(std::move(document)) {}
    const std::string& path() const { return path_; }
    const nlohmann::ordered_json& document() const { return doc_; }

private:
    std::string path_;
    nlohmann::ordered_json doc_;
};

} // namespace engine
