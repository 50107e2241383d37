#pragma once

#include "game/platform_sdk/SdkRecords.h"

#include <functional>
#include <map>
#include <string>

namespace Zenpa {

// The cloud archive for channels without one of their own. Stand-in until the SDK's
// cloud-archive store lands: keys and versions are kept in memory for the process.
class LocalHostCloudArchiveServer {
public:
    static LocalHostCloudArchiveServer& Instance();
    static void ResetForTests();

    // The real store syncs on this period; the stand-in only remembers it.
    void Start(float syncSeconds);
    bool IsStarted() const { return started_; }
    float SyncSeconds() const { return syncSeconds_; }

    void Initialize(std::function<void()> success, std::function<void(const std::string&)> fail);
    void GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success,
                 std::function<void(const std::string&)> fail) const;
    void GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                 std::function<void(const std::string&)> fail) const;
    void SetData(const std::string& key, std::int64_t version, const std::string& content);
    void UploadSync() {}

private:
    bool started_ = false;
    float syncSeconds_ = 0;
    std::map<std::string, CloudArchiveGetDateResult> archive_;
};

} // namespace Zenpa
