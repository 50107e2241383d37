#pragma once

#include <memory>
#include <string>

namespace engine {

class Template;

// A path to an object template, loaded on first use.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path) : path_(std::move(path)) {}
    TemplateRef(const char* path) : path_(path) {}
    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // The template, or null (with an error) when the path names none.
    std::shared_ptr<const Template> get() const;

private:
    std::string path_;
    mutable std::shared_ptr<const Template> cached_;
};

} // namespace engine
