/*
 * Turns a remote JSON document into typed tuning values, all or nothing. FetchRemoteData hands the
 * answer to LoadRemoteData, which lets Apply convert it section by section and falls back to
 * LoadDefaultData when any part does not fit. The converters report a misfit by throwing
 * ConvertError, which Apply catches, so it does not reach callers. Fetching without a network and
 * loading any text both end by raising OnRemoteDataRefresh, even when no value changed.
 */
#include "game/core/RemoteManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Remote {
namespace {

using Json = nlohmann::ordered_json;

// Thrown inside Apply only: a document that does not fit its records resets everything.
struct ConvertError {
    std::string what;
};

// Being noreturn, it lets the converters below end in a call to fail without a return value.
[[noreturn]] void fail(std::string what) {
    throw ConvertError{std::move(what)};
}

// Holding the instance by pointer lets ResetInstance destroy it and Instance build a new one.
// References obtained earlier, and handlers registered on the old event, do not survive that.
std::unique_ptr<RemoteManager>& slot() {
    static std::unique_ptr<RemoteManager> instance;
    return instance;
}

std::string trimmed(std::string_view s) {
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && isSpace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

double numberFromText(const std::string& raw) {
    std::string s = trimmed(raw);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "12abc". It
    // also accepts "inf" and "nan", which the isfinite test refuses.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        fail("not a number: " + raw);
    }
    return value;
}

// Accepts whole numbers in any JSON spelling: 18, 18.0 and " 18 " all give 18, while 18.5 fails.
// The range is tested before narrowing, so 3000000000 is refused instead of wrapping.
int toInt(const Json& v, const char* key) {
    double d = 0;
    if (v.is_number_integer()) {
        // The parser keeps non-negative integers as unsigned 64-bit and negative ones as signed,
        // so each is read in its own type before the comparison.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                fail(std::string(key) + " out of range");
            }
            return static_cast<int>(u);
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            fail(std::string(key) + " out of range");
        }
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        d = numberFromText(v.get<std::string>());
    } else {
        fail(std::string(key) + " is not an integer");
    }
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
        fail(std::string(key) + " is not an integer");
    }
    return static_cast<int>(d);
}

float toFloat(const Json& v, const char* key) {
    double d = 0;
    if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        d = numberFromText(v.get<std::string>());
    } else {
        fail(std::string(key) + " is not a number");
    }
    // Converting a double beyond the float range is undefined, so a value such as 1e39 has to be
    // refused before the cast.
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        fail(std::string(key) + " out of range");
    }
    return static_cast<float>(d);
}

// Takes a JSON boolean or its text form, ignoring case and outer spaces: " TRUE " is true. Numbers
// are refused, 0 and 1 included.
bool toBool(const Json& v, const char* key) {
    if (v.is_boolean()) {
        return v.get<bool>();
    }
    if (v.is_string()) {
        std::string s = trimmed(v.get<std::string>());
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        if (s == "true") {
            return true;
        }
        if (s == "false") {
            return false;
        }
    }
    fail(std::string(key) + " is not a bool");
}

// Scalars that are not text keep their JSON spelling, so a version given as 1.5 becomes "1.5".
// Null becomes an empty text, whereas the number and bool converters refuse it.
std::string toText(const Json& v) {
    if (v.is_null()) {
        return {};
    }
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (v.is_structured()) {
        fail("a text value is a " + std::string(v.type_name()));
    }
    return v.dump();
}

// A section given as null reads like an absent one, so a reader never meets a missing record.
const Json* section(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) {
        return nullptr;
    }
    if (!it->is_object()) {
        fail(std::string(key) + " is not an object");
    }
    return &*it;
}

// An absent key leaves the target as the caller set it up. A key present with null still reaches
// the reader, which decides whether null is acceptable.
template <class Read> void field(const Json& obj, const char* key, Read read) {
    auto it = obj.find(key);
    if (it != obj.end()) {
        read(*it, key);
    }
}

// Fields missing from a present section stay 0: a section holding only GameDifficulty 5 gives
// ForwardMaxSpeed 0, not the built-in 240.
RemoteData readRemoteData(const Json& obj) {
    RemoteData d = RemoteData::Empty();
    field(obj, "TouchSensitivity", [&](const Json& v, const char* k) { d.TouchSensitivity = toFloat(v, k); });
    field(obj, "TrackChangeFactor", [&](const Json& v, const char* k) { d.TrackChangeFactor = toInt(v, k); });
    field(obj, "ForwardMaxSpeed", [&](const Json& v, const char* k) { d.ForwardMaxSpeed = toInt(v, k); });
    field(obj, "ForwardMinSpeed", [&](const Json& v, const char* k) { d.ForwardMinSpeed = toInt(v, k); });
    field(obj, "ForwardTransTime", [&](const Json& v, const char* k) { d.ForwardTransTime = toFloat(v, k); });
    field(obj, "GameDifficulty", [&](const Json& v, const char* k) { d.GameDifficulty = toInt(v, k); });
    return d;
}

VersionInfo readVersionInfo(const Json& obj) {
    VersionInfo info{"", false};
    field(obj, "version", [&](const Json& v, const char*) { info.version = toText(v); });
    field(obj, "state", [&](const Json& v, const char* k) { info.state = toBool(v, k); });
    return info;
}

RolePriceInfoList readPriceList(const Json& obj) {
    RolePriceInfoList list;
    auto it = obj.find("LstPrice");
    if (it == obj.end() || it->is_null()) {
        return list;
    }
    if (!it->is_array()) {
        fail("LstPrice is not a list");
    }
    // From here the list exists even when the array is empty, so [] differs from a missing
    // LstPrice. Entries keep their order, and duplicates are kept too.
    list.LstPrice.emplace();
    for (const auto& entry : *it) {
        if (!entry.is_object()) {
            fail("a LstPrice entry is not an object");
        }
        RolePriceInfo info;
        field(entry, "name", [&](const Json& v, const char*) { info.name = toText(v); });
        field(entry, "price", [&](const Json& v, const char* k) { info.price = toInt(v, k); });
        field(entry, "unlockType", [&](const Json& v, const char*) { info.unlockType = toText(v); });
        list.LstPrice->push_back(std::move(info));
    }
    return list;
}

} // namespace

RemoteManager& RemoteManager::Instance() {
    auto& s = slot();
    if (!s) {
        s = std::make_unique<RemoteManager>();
    }
    return *s;
}

void RemoteManager::ResetInstance() {
    slot().reset();
}

bool RemoteManager::IsCurVersionRemote() const {
    // An exact text comparison: "1.0.7" does not match "1.0.70" or "1.0.7 " with a trailing space.
    return versionInfo.version == localVerstion;
}

void RemoteManager::FetchRemoteData(IRemoteConfigSource& source) {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        OnRemoteDataRefresh.raise();
        return;
    }
    // The answer may come after a test reset the instance; it always goes to the
    // instance alive at that time.
    source.RequestRemote([](const std::string& text) { Instance().LoadRemoteData(text); },
                         kFetchTimeoutSeconds);
}

void RemoteManager::LoadRemoteData(std::string_view text) {
    // Empty text keeps the current values. A refused document may already have replaced some of
    // them, for instance the tuning before a bad "state" is met, so everything is put back to the
    // built-in values before listeners are told.
    if (!text.empty() && !Apply(text)) {
        LoadDefaultData();
    }
    OnRemoteDataRefresh.raise();
}

// Leaves localVerstion alone and raises no event; a caller using it directly has to notify
// listeners itself.
void RemoteManager::LoadDefaultData() {
    remoteData = RemoteData{};
    versionInfo = VersionInfo{};
    lstPriceInfo = RolePriceInfoList{};
    inters_delay = kDefaultIntersDelay;
    openBackMainVideoAd = false;
}

bool RemoteManager::Apply(std::string_view text) {
    // The false argument turns off parse exceptions; malformed text comes back as a discarded
    // value, tested next.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::warning("remote configuration is not a JSON object; built-in values restored");
        return false;
    }
    try {
        // The section pointers point into doc and are valid only while it lives; the readers copy
        // what they need.
        const Json* tuning = section(doc, "UndertrackRemote");
        remoteData = tuning ? readRemoteData(*tuning) : RemoteData{};
        const Json* ads = section(doc, "adsStateControl");
        versionInfo = ads ? readVersionInfo(*ads) : VersionInfo{};
        auto delay = doc.find("inters_delay");
        // This value and openBackMainVideoAd are looked up directly, not through section, so an
        // explicit null is refused rather than read as absent.
        inters_delay = delay != doc.end() ? toFloat(*delay, "inters_delay") : kDefaultIntersDelay;
        // Without a "rolePrice" section the list already held stays, unlike the other values,
        // which return to their built-in ones.
        if (const Json* prices = section(doc, "rolePrice")) {
            lstPriceInfo = readPriceList(*prices);
        }
        auto video = doc.find("openBackMainVideoAd");
        openBackMainVideoAd = video != doc.end() && toBool(*video, "openBackMainVideoAd");
    } catch (const ConvertError& e) {
        engine::Log::warning("remote configuration rejected (" + e.what + "); built-in values restored");
        return false;
    }
    return true;
}

} // namespace Remote
