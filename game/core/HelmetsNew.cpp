/*
 * Loads the hoverboard table from two JSON resources into static storage and can write it back in
 * the same form. Load fills the records first and the menu order second, and the order is not read
 * when the records fail. Enum values travel as names, so each reader maps names to values and
 * refuses or replaces an unknown one. Save needs both parts in memory and mirrors the layout that
 * Load expects.
 */
#include "game/core/HelmetsNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/NameTable.h"
#include "game/core/TableEnumNames.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the value of UnlockTypeNew, so the order here must follow the enum: coins is 2 and so
// is its name's index. The spellings are the ones stored in the data.
constexpr std::array<std::string_view, 5> kUnlockNames = {"alwaysUnlocked", "free", "coins",
                                                          "hiddenUntillUnlocked", "keys"};

// Accepts any valid JSON; the callers check for object or array themselves. A missing or empty
// resource gives none without a log, and bad JSON is logged instead of thrown because exceptions
// are switched off in the parse call.
std::optional<Json> parseObjectOrArray(const std::string& resource) {
    auto text = engine::Resources::loadText(resource);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::error(resource + " is not JSON");
        return std::nullopt;
    }
    return doc;
}

LanguageKey keyOrNull(const std::string& name) {
    auto key = LanguageKeyFromName(name);
    if (!key) {
        engine::Log::error(name + " is not one of StringID!");
    }
    return key.value_or(LanguageKey::NULL_);
}

bool writeLine(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up below as a
    // stream that failed to open.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // Flushing first brings out errors of the buffered write, so that the check after it sees
    // them.
    out.flush();
    if (!out) {
        engine::Log::error("could not write " + file.string());
        return false;
    }
    return true;
}

} // namespace

// Stays without a value until Load has read the records, which is how Save tells an order never
// loaded from a loaded one.
std::optional<std::vector<HelmetsBase::HelmType>> HelmetsBase::helmOrder;
std::map<HelmetsBase::HelmType, HelmetsBase::Helm> HelmetsBase::helmData;

std::string_view HelmetsBase::HelmTypeName(HelmType type) {
    return EnumText::name(type);
}

std::optional<HelmetsBase::HelmType> HelmetsBase::ParseHelmType(std::string_view name) {
    return EnumText::parse<HelmType>(name);
}

std::string_view HelmetsBase::UnlockTypeName(UnlockTypeNew type) {
    auto i = static_cast<std::size_t>(type);
    return i < kUnlockNames.size() ? kUnlockNames[i] : std::string_view{};
}

std::optional<HelmetsBase::UnlockTypeNew> HelmetsBase::ParseUnlockType(std::string_view name) {
    return byName<UnlockTypeNew>(kUnlockNames, name);
}

void HelmetsBase::Reset() {
    helmOrder.reset();
    helmData.clear();
}

// Absent keys keep the defaults of Helm and unknown keys are ignored. A JSON null counts as a
// wrong kind, so it fails the record where leaving the key out would not.
std::optional<HelmetsBase::Helm> HelmetsBase::Helm::Parse(std::string_view json) {
    Json obj = Json::parse(json, nullptr, false);
    if (obj.is_discarded() || !obj.is_object()) {
        return std::nullopt;
    }
    Helm h;
    auto get = [&](const char* key) -> const Json* {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    };
    // A value of the wrong kind makes the whole record unreadable rather than half-read.
    auto text = [&](const char* key, auto&& use) {
        const Json* v = get(key);
        if (v && !v->is_string()) {
            return false;
        }
        if (v) {
            use(v->get<std::string>());
        }
        return true;
    };
    auto integer = [&](const char* key, std::int32_t& out) {
        const Json* v = get(key);
        if (v && !v->is_number_integer()) {
            return false;
        }
        // 4294967301 is 2^32 + 5 and so becomes 5. A number written with a fraction, such as 3.0,
        // never gets here, since it is not an integer to the JSON library.
        if (v) {
            // Narrowed the way a 64-bit value cast to 32 bits wraps.
            out = static_cast<std::int32_t>(v->is_number_unsigned()
                                                ? static_cast<std::int64_t>(v->get<std::uint64_t>())
                                                : v->get<std::int64_t>());
        }
        return true;
    };
    auto flag = [&](const char* key, bool& out) {
        const Json* v = get(key);
        if (v && !v->is_boolean()) {
            return false;
        }
        if (v) {
            out = v->get<bool>();
        }
        return true;
    };
    // The chain stops at the first value of a wrong kind. Unknown names are milder: they are
    // logged and replaced by NULL_ or alwaysUnlocked, and the record still loads.
    bool ok = text("name", [&](const std::string& s) { h.name = keyOrNull(s); }) &&
              text("helmModelName", [&](const std::string& s) { h.helmModelName = s; }) &&
              integer("price", h.price) &&
              text("unlockType",
                   [&](const std::string& s) {
                       auto unlock = ParseUnlockType(s);
                       if (!unlock) {
                           engine::Log::error(s + " is not one of UnlockTypeNew!");
                       }
                       h.unlockType = unlock.value_or(UnlockTypeNew::alwaysUnlocked);
                   }) &&
              integer("level", h.level) &&
              text("description", [&](const std::string& s) { h.description = keyOrNull(s); }) &&
              flag("useMagent", h.useMagent) && flag("useMutiplier", h.useMutiplier);
    if (!ok) {
        return std::nullopt;
    }
    return h;
}

std::string HelmetsBase::Helm::ToJson(const Helm& h) {
    Json j = Json::object();
    j["name"] = LanguageKeyName(h.name);
    j["helmModelName"] = h.helmModelName;
    j["price"] = h.price;
    j["unlockType"] = UnlockTypeName(h.unlockType);
    j["level"] = h.level;
    j["description"] = LanguageKeyName(h.description);
    j["useMagent"] = h.useMagent;
    j["useMutiplier"] = h.useMutiplier;
    return j.dump();
}

// A false result does not roll back: whatever was read before the failure stays in the statics, so
// callers must go by the return value.
bool HelmetsBase::Load() {
    helmData.clear();
    if (!LoadRecords()) {
        return false;
    }
    helmOrder.emplace();
    helmOrder->reserve(helmData.size());
    return LoadOrder();
}

bool HelmetsBase::LoadRecords() {
    auto doc = parseObjectOrArray(path);
    if (!doc || !doc->is_object() || doc->empty()) {
        return false;
    }
    for (const auto& [name, value] : doc->items()) {
        auto type = ParseHelmType(name);
        if (!type) {
            engine::Log::error(name + " is not a membor of HelmType!");
            return false;
        }
        // Each record is a string that itself holds JSON text, hence the second parse:
        // {"star":"{\"price\":100}"} is read, while a plain nested object is refused.
        auto helm = value.is_string() ? Helm::Parse(value.get<std::string>()) : std::nullopt;
        if (!helm) {
            engine::Log::error(name + ": the record is not a JSON object text of the board's fields");
            return false;
        }
        if (helmData.contains(*type)) {
            engine::Log::error(name + " has exist!");
            return false;
        }
        helmData.emplace(*type, *helm);
    }
    return true;
}

bool HelmetsBase::LoadOrder() {
    auto doc = parseObjectOrArray(path + "Order");
    if (!doc || !doc->is_array() || doc->empty()) {
        return false;
    }
    for (const auto& element : *doc) {
        // The dump of an element that is no string serves only the error message below.
        std::string name = element.is_string() ? element.get<std::string>() : element.dump();
        auto type = element.is_string() ? ParseHelmType(name) : std::nullopt;
        if (!type) {
            engine::Log::error(name + " is not a membor of HelmType!");
            return false;
        }
        // A board may stand in the order once. The order is not compared with helmData, so it may
        // leave out a board that has a record.
        if (std::find(helmOrder->begin(), helmOrder->end(), *type) != helmOrder->end()) {
            engine::Log::error(name + " has exist!");
            return false;
        }
        helmOrder->push_back(*type);
    }
    return true;
}

bool HelmetsBase::Save(const std::filesystem::path& dataFolder) {
    if (helmData.empty() || !helmOrder) {
        return false;
    }
    Json records = Json::object();
    // The map is sorted by enum value and the ordered JSON keeps insertion order, so the output
    // does not depend on the order in which the records were loaded.
    for (const auto& [type, helm] : helmData) {
        records[std::string(HelmTypeName(type))] = Helm::ToJson(helm);
    }
    Json order = Json::array();
    for (HelmType type : *helmOrder) {
        order.push_back(HelmTypeName(type));
    }
    std::string recordsText = records.dump();
    std::string orderText = order.dump();
    if (recordsText.empty() || orderText.empty()) {
        return false;
    }
    auto base = dataFolder / "Resources";
    // The order file is written only after the records file succeeded; if the second write fails,
    // the new records file stays.
    return writeLine(base / (path + ".txt"), recordsText) &&
           writeLine(base / (path + "Order.txt"), orderText);
}
