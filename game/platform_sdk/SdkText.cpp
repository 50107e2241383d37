/*
 * Fills numbered placeholders in one left-to-right pass, so braces inside an inserted value are
 * never expanded.
 */
#include "game/platform_sdk/SdkText.h"

#include <vector>

namespace Zenpa {

std::string SdkText::Format(std::string_view format, std::initializer_list<std::string> values) {
    const std::vector<std::string> args(values);
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const std::size_t close = format.find('}', i);
            // Accepts one or two characters between the braces: "{7}" and "{12}" qualify, while
            // "{}" and "{100}" stay literal.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                std::size_t n = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    digits = digits && format[k] >= '0' && format[k] <= '9';
                    // A non-digit may wrap this unsigned sum, but digits is then false and n goes
                    // unused.
                    n = n * 10 + static_cast<std::size_t>(format[k] - '0');
                }
                if (digits && n < args.size()) {
                    out += args[n];
                    // The loop's ++i then steps past the brace.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

} // namespace Zenpa
