#include "engine/io/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/JsonError.h"
#include "engine/io/PersistentData.h"

#include <cerrno>

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& instanceSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

SettingsStore& SettingsStore::instance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<SettingsStore>(PersistentData::file(kFileName));
    }
    return *slot;
}

void SettingsStore::resetInstance() {
    instanceSlot().reset();
}

void SettingsStore::load() {
    values_.clear();
    dirty_ = false;
    if (!PersistentData::exists(file_)) {
        return;
    }
    std::string problem;
    auto text = PersistentData::readAllText(file_, &problem);
    if (!text || !parse(*text, problem)) {
        values_.clear();
        // Dirty, so that the next save replaces the damaged file instead of warning again
        // at every start.
        dirty_ = true;
        Log::warning(Log::format("settings: ", file_.string(), " is damaged, starting with empty settings (",
                                 problem, ")"));
    }
}

bool SettingsStore::parse(const std::string& text, std::string& problem) {
    try {
        auto document = Json::parse(text, file_.string());
        if (!document.is_object()) {
            problem = "not a JSON object";
            return false;
        }
        for (const auto& [key, value] : document.items()) {
            if (value.is_string()) {
                values_.emplace(key, value.get<std::string>());
            } else if (auto n = Json::asInt32(value)) {
                values_.emplace(key, *n);
            } else {
                problem = "key \"" + key + "\" holds neither an integer nor a text";
                return false;
            }
        }
        return true;
    } catch (const JsonError& e) {
        problem = e.what();
        return false;
    }
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::move(fallback);
}

void SettingsStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second != Value(value)) {
        it->second = value;
    } else {
        return;
    }
    dirty_ = true;
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (const auto* old = std::get_if<std::string>(&it->second); !old || *old != value) {
        it->second = std::string(value);
    } else {
        return;
    }
    dirty_ = true;
}

void SettingsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void SettingsStore::deleteAll() {
    values_.clear();
    // Always written: callers erase the store to wipe a file they no longer trust.
    dirty_ = true;
}

std::string SettingsStore::serialise() const {
    auto document = Json::Value::object();
    for (const auto& [key, value] : values_) {
        std::visit([&, &k = key](const auto& v) { document[k] = v; }, value);
    }
    return Json::dump(document, 1) + "\n";
}

bool SettingsStore::save() {
    if (!dirty_) {
        return true;
    }
    std::string error;
    if (!PersistentData::writeAllTextAtomic(file_, serialise(), &error)) {
        Log::warning(Log::format("settings: cannot save: ", error));
        return false;
    }
    dirty_ = false;
    return true;
}

} // namespace engine
