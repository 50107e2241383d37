#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What came back for one HttpRequest. An HTTP error status (404, 500) is an answer, not a
// transport failure: `error` stays None and `status` holds the code.
class HttpResponse {
public:
    enum class Error {
        None,
        // Nobody listened, the host is unreachable, or the connect time-out ran out.
        ConnectFailed,
        ResolveFailed,
        TimedOut,
        TlsFailed,
        TooLarge,
        // Cancelled by the caller, or the client went away first.
        Cancelled,
        Other,
    };

    std::uint64_t id = 0;
    Error error = Error::None;
    // The library's text for a failure; empty when there was an answer.
    std::string errorText;
    // 0 when no answer arrived.
    long status = 0;
    // "HTTP/1.1 404 Not Found", as the server sent it.
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;

    bool answered() const { return error == Error::None; }
    // An answer with a 2xx status.
    bool succeeded() const { return answered() && status >= 200 && status < 300; }
    // The transport error, or for an error status the status line: what a caller shows
    // as the reason a request failed. Empty when it succeeded.
    std::string failureText() const;
    // First header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
    std::string text() const { return {body.begin(), body.end()}; }
};

} // namespace engine
