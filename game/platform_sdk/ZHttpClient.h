#pragma once

#include "game/platform_sdk/SdkRecords.h"

#include <functional>
#include <map>
#include <string>

namespace Zenpa {

// The SDK's HTTP client. Stand-in until the SDK's HTTP back end lands: every request
// fails at once with a reason, so no caller waits for an answer that cannot come.
class ZHttpClient {
public:
    using Header = std::map<std::string, std::string>;

    static ZHttpClient& CreateInstance();

    void Get(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success,
             std::function<void(const std::string&)> fail, const Header& header, int timeOut);
    void Post(const std::string& url, const std::string& data,
              std::function<void(const HttpPostSuccessResult&)> success,
              std::function<void(const std::string&)> fail, const Header& header, int timeOut);
};

} // namespace Zenpa
