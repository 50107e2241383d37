#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points; malformed bytes become U+FFFD rather than being dropped silently.
class UIUtf8 {
public:
    static std::u32string decode(std::string_view text);
    static std::string encode(std::u32string_view text);
};

} // namespace engine
