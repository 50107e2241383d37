#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A read that needs more bytes than the stream has left: the data was cut short.
class EndOfStreamError : public std::runtime_error {
public:
    explicit EndOfStreamError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
