#pragma once

#include "engine/io/FormatError.h"

#include <string>

namespace engine {

// JSON that does not parse, or a record whose fields are of the wrong kind. The text
// names the source (file or record) and, for parse errors, the line and column.
class JsonError : public FormatError {
public:
    explicit JsonError(const std::string& what) : FormatError(what) {}
};

} // namespace engine
