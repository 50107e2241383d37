#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The few platform services the profile needs (digest, data folder, settings store),
// kept in one place so that the profile code does not depend on how they are provided.
class ProfileStorage {
public:
    // SHA-1 of the two byte ranges one after the other.
    static std::vector<std::uint8_t> sha1(std::span<const std::uint8_t> first,
                                          std::span<const std::uint8_t> second);

    // The application's persistent-data folder.
    static std::filesystem::path persistentDataPath();
    static void setPersistentDataPath(std::filesystem::path folder);

    static std::optional<std::string> settingString(const std::string& key);
    static void setSettingString(const std::string& key, const std::string& value);
    static bool hasSetting(const std::string& key);
    // Erases every key of the settings store and writes the store out.
    static void deleteAllSettings();
    // The same, but the key given keeps its text value when it has one.
    static void deleteAllSettingsKeeping(const std::string& key);
};
