#include "game/core/ProfileStorage.h"

#include <cstdlib>
#include <map>
#include <openssl/evp.h>

namespace {

std::optional<std::filesystem::path>& folderOverride() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::map<std::string, std::string>& settings() {
    static std::map<std::string, std::string> store;
    return store;
}

} // namespace

std::vector<std::uint8_t> ProfileStorage::sha1(std::span<const std::uint8_t> first,
                                               std::span<const std::uint8_t> second) {
    std::vector<std::uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha1(), nullptr);
    EVP_DigestUpdate(ctx, first.data(), first.size());
    EVP_DigestUpdate(ctx, second.data(), second.size());
    EVP_DigestFinal_ex(ctx, digest.data(), &size);
    EVP_MD_CTX_free(ctx);
    digest.resize(size);
    return digest;
}

std::filesystem::path ProfileStorage::persistentDataPath() {
    if (folderOverride()) {
        return *folderOverride();
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "runner";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "runner";
}

void ProfileStorage::setPersistentDataPath(std::filesystem::path folder) {
    folderOverride() = std::move(folder);
}

std::optional<std::string> ProfileStorage::settingString(const std::string& key) {
    auto it = settings().find(key);
    if (it == settings().end()) {
        return std::nullopt;
    }
    return it->second;
}

void ProfileStorage::setSettingString(const std::string& key, const std::string& value) {
    settings()[key] = value;
}

bool ProfileStorage::hasSetting(const std::string& key) {
    return settings().count(key) > 0;
}

void ProfileStorage::deleteAllSettings() {
    settings().clear();
}
