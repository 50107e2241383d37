/*
 * Forwards the profile's hashing, data-folder and settings calls to the engine, adding a few rules
 * about order and absent keys. Settings calls fetch the store through instance() each time,
 * because setPersistentDataPath resets it; do not keep a reference to the store across that call.
 */
#include "game/core/ProfileStorage.h"

#include "engine/io/Crypto.h"
#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"

std::vector<std::uint8_t> ProfileStorage::sha1(std::span<const std::uint8_t> first,
                                               std::span<const std::uint8_t> second) {
    // With nothing to append, the first range is hashed without a copy. Otherwise {1, 2} and {3}
    // are hashed as 1, 2, 3, with no mark where one range ends.
    if (second.empty()) {
        return engine::Crypto::sha1(first);
    }
    std::vector<std::uint8_t> joined;
    joined.reserve(first.size() + second.size());
    joined.insert(joined.end(), first.begin(), first.end());
    joined.insert(joined.end(), second.begin(), second.end());
    return engine::Crypto::sha1(joined);
}

std::filesystem::path ProfileStorage::persistentDataPath() {
    return engine::PersistentData::path();
}

void ProfileStorage::setPersistentDataPath(std::filesystem::path folder) {
    engine::PersistentData::setPath(std::move(folder));
    // The settings store lives in the same folder.
    engine::SettingsStore::resetInstance();
}

std::optional<std::string> ProfileStorage::settingString(const std::string& key) {
    auto& store = engine::SettingsStore::instance();
    if (!store.hasKey(key)) {
        return std::nullopt;
    }
    return store.getString(key);
}

void ProfileStorage::setSettingString(const std::string& key, const std::string& value) {
    engine::SettingsStore::instance().setString(key, value);
}

bool ProfileStorage::hasSetting(const std::string& key) {
    return engine::SettingsStore::instance().hasKey(key);
}

void ProfileStorage::deleteAllSettings() {
    auto& store = engine::SettingsStore::instance();
    store.deleteAll();
    store.save();
}

void ProfileStorage::deleteAllSettingsKeeping(const std::string& key) {
    // Read before deleteAll, which would erase it. A key that was absent stays absent rather than
    // coming back as an empty text.
    auto kept = settingString(key);
    auto& store = engine::SettingsStore::instance();
    store.deleteAll();
    if (kept) {
        store.setString(key, *kept);
    }
    store.save();
}
