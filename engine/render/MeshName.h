#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The name of the mesh a mesh renderer draws. It reads and assigns like a string, and counts
// its writes, so that the renderer, asked for its mesh many times a frame, follows a new name
// by comparing a number instead of the names.
class MeshName {
public:
    MeshName() = default;
    MeshName(const char* name) : name_(name) {}

    MeshName(const MeshName&) = default;
    MeshName& operator=(const MeshName& other) { return *this = other.name_; }
    MeshName& operator=(const char* name) { return *this = std::string(name); }
    MeshName& operator=(std::string name) {
        name_ = std::move(name);
        ++writes_;
        return *this;
    }
    void clear() {
        name_.clear();
        ++writes_;
    }
    // For code that fills the name in place (reading a scene): counted as a write.
    std::string& write() {
        ++writes_;
        return name_;
    }

    const std::string& str() const { return name_; }
    operator const std::string&() const { return name_; }
    bool empty() const { return name_.empty(); }
    std::uint64_t writes() const { return writes_; }

    friend bool operator==(const MeshName& a, std::string_view b) { return a.name_ == b; }

private:
    // First, as views read it.
    std::uint64_t writes_ = 0;
    std::string name_;
};

} // namespace engine
