#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Readers of the chest tables' required keys. Whole numbers may be numbers or numeric
// text; flags booleans, numbers or "true"/"false". A missing or unreadable key throws
// std::runtime_error, which stops the table's loading.
class PrizeJsonNew {
public:
    using Json = nlohmann::ordered_json;
    static const Json& at(const Json& object, const char* key);
    static int wholeNumber(const Json& object, const char* key);
    static float number(const Json& object, const char* key);
    static bool flag(const Json& object, const char* key);
    static std::string text(const Json& object, const char* key);
};
