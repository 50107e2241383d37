#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The game's key-value preferences: 32-bit integers and texts under text keys, kept in
// one JSON file ("settings.json") in the persistent-data folder.
//
// Changes live in memory until save(), which replaces the file atomically; the
// application saves on pause and on quit. A file that cannot be read or parsed gives an
// empty store and exactly one warning; its bytes are kept as "settings.json.damaged"
// and the next save replaces it. A value of another kind drops that key only. Texts
// that are not UTF-8 are refused, never stored with replaced bytes.
//
// A key holds one kind of value at a time: setInt on a text key makes it an integer key.
// getInt of a key holding a text (and getString of an integer key) gives the default,
// as a phone's preferences do; the value is not converted.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";

    // Loads `file` now.
    explicit SettingsStore(std::filesystem::path file);

    // The game's store, loaded from the persistent-data folder on first use.
    static SettingsStore& instance();
    // Drops the game's store without saving; the next instance() loads it again from the
    // persistent-data folder as it is then (tests point that at a temporary folder).
    static void resetInstance();

    bool hasKey(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes the file when something changed since the last load or save; false (and a
    // warning) when the write failed, in which case the changes stay pending.
    bool save();

    bool dirty() const { return dirty_; }
    std::size_t size() const { return values_.size(); }
    const std::filesystem::path& file() const { return file_; }
    // The file's text as save() would write it.
    std::string serialise() const;

private:
    using Value = std::variant<int, std::string>;

    void load();
    bool parse(const std::string& text, std::string& problem);
    void keepDamagedCopy(const std::optional<std::string>& text) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

} // namespace engine
