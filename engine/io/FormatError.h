#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Data that is present but cannot be what it claims to be: a malformed count, a
// negative length, JSON of the wrong shape.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
