#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Readers of the data tables' values. Whole numbers may be numbers or numeric text and
// are pinned to the int range (fractions to the nearest, half to even); flags booleans,
// numbers or "true"/"false". The keyed readers throw std::runtime_error for a missing or
// unreadable key, which stops the loading of that table.
class TableJsonNew {
public:
    using Json = nlohmann::ordered_json;
    static std::optional<int> toInt(const Json& value);
    static const Json& at(const Json& object, const char* key);
    static int wholeNumber(const Json& object, const char* key);
    static float number(const Json& object, const char* key);
    static bool flag(const Json& object, const char* key);
    static std::string text(const Json& object, const char* key);
};
