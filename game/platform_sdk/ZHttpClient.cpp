/*
 * Gives the process one shared client whose Get and Post both answer through fail before they
 * return.
 */
#include "game/platform_sdk/ZHttpClient.h"

namespace Zenpa {

ZHttpClient& ZHttpClient::CreateInstance() {
    static ZHttpClient client;
    return client;
}

void ZHttpClient::Get(const std::string&, std::function<void(const HttpGetSuccessResult&)>,
                      std::function<void(const std::string&)> fail, const Header&, int) {
    // Runs inside the call itself, so a caller's own state must be ready first.
    if (fail) {
        fail("no http client");
    }
}

void ZHttpClient::Post(const std::string&, const std::string&,
                       std::function<void(const HttpPostSuccessResult&)>,
                       std::function<void(const std::string&)> fail, const Header&, int) {
    if (fail) {
        fail("no http client");
    }
}

} // namespace Zenpa
