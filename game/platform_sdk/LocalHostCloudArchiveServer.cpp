/*
 * Keeps archive entries in a map inside one lazily created object. SetData fills the map, GetKeys
 * lists its keys with their versions, and GetData returns one entry. Results arrive through
 * callbacks run before the call returns, and an empty callback is skipped.
 */
#include "game/platform_sdk/LocalHostCloudArchiveServer.h"

#include <memory>

namespace Zenpa {
namespace {
// The one owner of the instance, shared by Instance and ResetForTests.
std::unique_ptr<LocalHostCloudArchiveServer>& slot() {
    static std::unique_ptr<LocalHostCloudArchiveServer> server;
    return server;
}
} // namespace

LocalHostCloudArchiveServer& LocalHostCloudArchiveServer::Instance() {
    if (!slot()) {
        slot() = std::make_unique<LocalHostCloudArchiveServer>();
    }
    return *slot();
}

// Destroys the entries and start state together, so references obtained earlier become invalid;
// the next Instance call builds a fresh object.
void LocalHostCloudArchiveServer::ResetForTests() {
    slot().reset();
}

void LocalHostCloudArchiveServer::Start(float syncSeconds) {
    started_ = true;
    syncSeconds_ = syncSeconds;
}

void LocalHostCloudArchiveServer::Initialize(std::function<void()> success,
                                             std::function<void(const std::string&)>) {
    if (success) {
        success();
    }
}

// An empty archive still counts as success and yields an empty list.
void LocalHostCloudArchiveServer::GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success,
                                          std::function<void(const std::string&)>) const {
    CloudArchiveGetKeysResult keys;
    for (const auto& [key, entry] : archive_) {
        keys.KeyVersion.push_back({key, entry.Version});
    }
    if (success) {
        success(keys);
    }
}

void LocalHostCloudArchiveServer::GetData(const std::string& key,
                                          std::function<void(const CloudArchiveGetDateResult&)> success,
                                          std::function<void(const std::string&)> fail) const {
    auto it = archive_.find(key);
    if (it == archive_.end()) {
        if (fail) {
            fail("no data for key " + key);
        }
        return;
    }
    if (success) {
        // Passes a reference to the stored entry, so a callback must copy whatever it wants to
        // keep.
        success(it->second);
    }
}

void LocalHostCloudArchiveServer::SetData(const std::string& key, std::int64_t version,
                                          const std::string& content) {
    // Versions are not compared: storing version 3 over version 5 leaves 3.
    archive_[key] = CloudArchiveGetDateResult{key, version, content};
}

} // namespace Zenpa
