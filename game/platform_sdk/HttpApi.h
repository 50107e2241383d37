#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Zenpa {

// Server time and the client's address. Stand-in until the SDK's HTTP back end lands:
// both fail at once, so the callers fall back to the device clock.
class HttpApi {
public:
    static void GetNTP(std::function<void(std::int64_t)> success,
                       std::function<void(const std::string&)> fail);
    static void GetIp(std::function<void(const std::string&)> success,
                      std::function<void(const std::string&)> fail);
};

} // namespace Zenpa
