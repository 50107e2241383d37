/*
 * Gives callers the reason a request failed and the value of a header looked up by name.
 */
#include "engine/io/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::string HttpResponse::failureText() const {
    if (!answered()) {
        return errorText;
    }
    if (succeeded()) {
        return {};
    }
    // Without a status line the code stands in: 503 gives "HTTP 503".
    return statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameIgnoringCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace engine
