/*
 * Keeps settings in a map in memory and mirrors them to a JSON file. Construction loads the file;
 * after that the getters and setters touch only the map, and save() writes the text from
 * serialise(). The dirty flag ties these together: changes and repairs made while loading set it,
 * and a successful write clears it. Setters check for UTF-8 first, so that what is stored can be
 * written out unchanged.
 */
#include "engine/io/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/JsonError.h"
#include "engine/io/PersistentData.h"

#include <cerrno>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): the file
// is JSON, which holds nothing else byte for byte.
bool isUtf8(std::string_view text) {
    // The lead byte gives the number of continuation bytes, the first payload bits and the least
    // code point allowed at that length. For C3 A9 the code starts at 3, one byte follows, and (3
    // << 6) | 0x29 gives 0xE9, which is at least 0x80 and passes.
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, code = c & 0x1Fu, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, code = c & 0x0Fu, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, code = c & 0x07u, least = 0x10000;
        } else {
            // A continuation byte without a lead (0x80 to 0xBF), or 0xF8 and above, cannot start a
            // character.
            return false;
        }
        // The remainder counts the lead byte too, so it must exceed extra. A three-byte lead with
        // two bytes left gives 2 <= 2 and is refused before the loop below could read past the
        // end.
        if (text.size() - i <= extra) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // C0 AF decodes to 0x2F, below 0x80, so it is overlong; ED A0 80 decodes to the surrogate
        // 0xD800.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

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

// References obtained from instance() earlier dangle after this call.
void SettingsStore::resetInstance() {
    instanceSlot().reset();
}

void SettingsStore::load() {
    values_.clear();
    // Cleared before parsing, because parse() sets it again when it drops a key and that mark has
    // to outlive the load.
    dirty_ = false;
    // An absent file is an ordinary empty start: no warning, and nothing to write until something
    // changes.
    if (!PersistentData::exists(file_)) {
        return;
    }
    std::string problem;
    auto text = PersistentData::readAllText(file_, &problem);
    if (!text || !parse(*text, problem)) {
        // Entries stored before a failure must not remain, so that a damaged file gives an empty
        // store and not half of one.
        values_.clear();
        keepDamagedCopy(text);
        // Dirty, so that the next save replaces the damaged file instead of warning again
        // at every start.
        dirty_ = true;
        Log::warning(Log::format("settings: ", file_.string(), " is damaged, starting with empty settings (",
                                 problem, ")"));
    }
}

// Returns false with the reason in problem when the text does not parse or its top level is not an
// object. Dropping single keys still counts as success.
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
                // One odd value costs that key only; the next save leaves it out.
                Log::warning(Log::format("settings: ", file_.string(), ": key \"", key,
                                         "\" holds neither an integer nor a text, dropped"));
                dirty_ = true;
            }
        }
        return true;
    } catch (const JsonError& e) {
        problem = e.what();
        return false;
    }
}

void SettingsStore::keepDamagedCopy(const std::optional<std::string>& text) const {
    // With a failed read or an empty file there are no bytes worth keeping, and an earlier copy is
    // left as it is.
    if (!text || text->empty()) {
        return;
    }
    // The damaged bytes may still hold what the player set; they are kept beside the
    // new file rather than lost with the next save.
    auto copy = file_;
    // Appends to the file name without a separator; replacing the extension would lose the
    // ".json".
    copy += ".damaged";
    std::string error;
    if (!PersistentData::writeAllTextAtomic(copy, *text, &error)) {
        // Only a warning: loading goes on with empty settings even if the copy cannot be written.
        Log::warning(Log::format("settings: cannot keep the damaged file: ", error));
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
    // The move is spelled out because a conditional expression gets no implicit move on return.
    return value ? *value : std::move(fallback);
}

void SettingsStore::setInt(std::string_view key, int value) {
    if (!isUtf8(key)) {
        Log::warning("settings: a key that is not UTF-8 is not stored");
        return;
    }
    // Only a real change marks the store dirty. Variants of different kinds compare unequal, so 5
    // over the text "5" replaces it, while 5 over 5 returns early.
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
    // The file could only hold such a text with its bytes replaced; refuse it whole.
    if (!isUtf8(key) || !isUtf8(value)) {
        Log::warning(Log::format("settings: a text that is not UTF-8 is not stored (key \"", key, "\")"));
        return;
    }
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

// Deleting an absent key leaves the dirty flag alone, so it causes no write.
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
    // The map is walked in key order, so equal contents give equal text whatever order they were
    // set in.
    for (const auto& [key, value] : values_) {
        // Writes an int as a JSON number and a text as a JSON string, the difference parse() goes
        // by when it reads the kind back.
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
    // Cleared only after the write succeeded, so a failed save is tried again by the next one.
    dirty_ = false;
    return true;
}

} // namespace engine
