/*
 * Both requests report failure through the fail callback, when one is given, and leave the success
 * callback unused.
 */
#include "game/platform_sdk/HttpApi.h"

namespace Zenpa {

void HttpApi::GetNTP(std::function<void(std::int64_t)>, std::function<void(const std::string&)> fail) {
    if (fail) {
        fail("no server time service");
    }
}

void HttpApi::GetIp(std::function<void(const std::string&)>, std::function<void(const std::string&)> fail) {
    if (fail) {
        fail("no address service");
    }
}

} // namespace Zenpa
