/*
 * Loads the SDK configuration from a JSON resource and keeps one copy for the whole process.
 * Instance() fills the slot on first use through FromJson(), which starts from the defaults in the
 * class and lets a FieldReader overwrite the fields it finds valid. A bad field, a wrong root or a
 * missing resource therefore costs only the values concerned, and callers still get a complete
 * object. The test functions work on the same slot.
 */
#include "game/platform_sdk/AppConfigAsset.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <limits>
#include <optional>

namespace Zenpa {
namespace {

// An empty optional means not loaded yet, which differs from a loaded configuration that holds
// only defaults.
std::optional<AppConfigAsset>& slot() {
    static std::optional<AppConfigAsset> config;
    return config;
}

// Reads the fields one by one: a field of the wrong kind is named in the log and keeps
// its default, the others still apply. Values are never logged, since some are secrets.
class FieldReader {
public:
    // Keeps a reference, so the JSON must outlive the reader.
    explicit FieldReader(const nlohmann::ordered_json& json) : json_(json) {}

    // An absent key leaves out untouched and logs nothing, while a present key of another kind,
    // null included, is reported. The other readers follow the same rule.
    void text(const char* key, std::string& out) const {
        if (const auto* v = find(key)) {
            // Both arms of the conditional must have the same type, so the assignment is cast to
            // void to match wrong().
            v->is_string() ? void(out = v->get<std::string>()) : wrong(key);
        }
    }
    void flag(const char* key, bool& out) const {
        if (const auto* v = find(key)) {
            v->is_boolean() ? void(out = v->get<bool>()) : wrong(key);
        }
    }
    void number(const char* key, int& out) const {
        if (const auto* v = find(key)) {
            // The value is read as 64 bits and compared before narrowing, so 2147483648 is refused
            // rather than wrapped. A fraction such as 3.0 is not an integer here and is refused
            // too.
            const bool fits = v->is_number_integer() &&
                              v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              v->get<std::int64_t>() <= std::numeric_limits<int>::max();
            fits ? void(out = static_cast<int>(v->get<std::int64_t>())) : wrong(key);
        }
    }
    // Accepts an enum by name or by number, so "Google" and 2 select the same channel. A name that
    // does not parse, or a number that is no member, leaves parsed empty and the default in place.
    template <class E> void member(const char* key, E& out) const {
        if (const auto* v = find(key)) {
            std::optional<E> parsed;
            if (v->is_string()) {
                parsed = EnumText::parse<E>(v->get<std::string>());
            } else if (v->is_number_integer() && EnumText::isMember(static_cast<E>(v->get<int>()))) {
                parsed = static_cast<E>(v->get<int>());
            }
            parsed ? void(out = *parsed) : wrong(key);
        }
    }

private:
    // The pointer leads into the JSON itself, so a lookup copies nothing; null means the key is
    // absent.
    const nlohmann::ordered_json* find(const char* key) const {
        auto it = json_.find(key);
        return it == json_.end() ? nullptr : &*it;
    }
    // Takes the key alone, so a rejected value cannot reach the log through here.
    static void wrong(const char* key) {
        engine::Log::error(std::string("[AppConfig] ") + kResourceName + ": \"" + key +
                           "\" has the wrong kind of value; the default stays");
    }
    static constexpr const char* kResourceName = AppConfigAsset::kResourcePath;
    const nlohmann::ordered_json& json_;
};

} // namespace

// Given VERSION "2.0.0" and WX_GE_VERSION "3", the result has the new version, while WX_GE_VERSION
// stays 1 with an error logged, since "3" is text.
AppConfigAsset AppConfigAsset::FromJson(const nlohmann::ordered_json& json) {
    AppConfigAsset c;
    // Looking up keys makes sense only on an object; an array or a bare value gives the plain
    // defaults.
    if (!json.is_object()) {
        engine::Log::error(std::string("[AppConfig] ") + kResourcePath +
                           " is not an object; using the defaults");
        return c;
    }
    FieldReader r(json);
    // Each key repeats its field's name. A new field needs a line here as well as its declaration,
    // or it keeps its default whatever the resource says.
    r.member("CHANNEL", c.CHANNEL);
    r.text("VERSION", c.VERSION);
    r.member("BUILD_TYPE", c.BUILD_TYPE);
    r.text("BUILD_DATE_TIME", c.BUILD_DATE_TIME);
    r.number("BYTE_DANCE_ANDROID_CHANNEL_ID", c.BYTE_DANCE_ANDROID_CHANNEL_ID);
    r.number("DOUYIN_ZSDK_CHANNEL_ID", c.DOUYIN_ZSDK_CHANNEL_ID);
    r.number("KUAISHOU_ZSDK_CHANNEL_ID", c.KUAISHOU_ZSDK_CHANNEL_ID);
    r.text("KUAISHOU_APP_ID", c.KUAISHOU_APP_ID);
    r.flag("KUAISHOU_GE_IS_ON", c.KUAISHOU_GE_IS_ON);
    r.text("KUAISHOU_GE_ACCESS_TOKEN", c.KUAISHOU_GE_ACCESS_TOKEN);
    r.number("KUAISHOU_GE_VERSION", c.KUAISHOU_GE_VERSION);
    r.flag("BYTE_DANCE_GE_IS_ON", c.BYTE_DANCE_GE_IS_ON);
    r.text("BYTE_DANCE_GE_ACCESS_TOKEN", c.BYTE_DANCE_GE_ACCESS_TOKEN);
    r.text("BYTE_DANCE_GE_AES_KEY", c.BYTE_DANCE_GE_AES_KEY);
    r.number("BYTE_DANCE_GE_VERSION", c.BYTE_DANCE_GE_VERSION);
    r.number("HUAWEI_ZSDK_CHANNEL_ID", c.HUAWEI_ZSDK_CHANNEL_ID);
    r.text("HUAWEI_ZSDK_VERSION_NAME", c.HUAWEI_ZSDK_VERSION_NAME);
    r.text("HUAWEI_APP_ID", c.HUAWEI_APP_ID);
    r.text("HUAWEI_KUAIGAME_GE_ACCESS_TOKEN", c.HUAWEI_KUAIGAME_GE_ACCESS_TOKEN);
    r.number("HUAWEI_KUAIGAME_GE_VERSION", c.HUAWEI_KUAIGAME_GE_VERSION);
    r.flag("HUAWEI_KUAIGAME_GE_IS_ON", c.HUAWEI_KUAIGAME_GE_IS_ON);
    r.number("WX_ZSDK_CHANNEL_ID", c.WX_ZSDK_CHANNEL_ID);
    r.number("VIVO_ZSDK_CHANNEL_ID", c.VIVO_ZSDK_CHANNEL_ID);
    r.number("OPPO_ZSDK_CHANNEL_ID", c.OPPO_ZSDK_CHANNEL_ID);
    r.number("BILIBILI_ZSDK_CHANNEL_ID", c.BILIBILI_ZSDK_CHANNEL_ID);
    r.text("BILIBILI_GE_ACCESS_TOKEN", c.BILIBILI_GE_ACCESS_TOKEN);
    r.number("BILIBILI_GE_VERSION", c.BILIBILI_GE_VERSION);
    r.flag("BILIBILI_GE_IS_ON", c.BILIBILI_GE_IS_ON);
    r.text("WX_GE_ACCESS_TOKEN", c.WX_GE_ACCESS_TOKEN);
    r.number("WX_GE_VERSION", c.WX_GE_VERSION);
    r.flag("WX_GE_IS_ON", c.WX_GE_IS_ON);
    return c;
}

// The reference points into the slot, so it holds until ResetForTests() empties it.
const AppConfigAsset& AppConfigAsset::Instance() {
    auto& config = slot();
    if (!config) {
        // Read once: the asset is part of the build and does not change while it runs.
        if (auto json = engine::Resources::loadJson(kResourcePath)) {
            config = FromJson(*json);
        } else {
            engine::Log::error(std::string("[AppConfig] the build's SDK configuration \"") + kResourcePath +
                               "\" is missing; using the defaults");
            // The defaults are stored as well, so a missing resource is looked up and logged once,
            // not at every call.
            config = AppConfigAsset{};
        }
    }
    return *config;
}

// Filling the slot beforehand makes Instance() skip the resource altogether.
void AppConfigAsset::SetForTests(const AppConfigAsset& config) {
    slot() = config;
}

void AppConfigAsset::ResetForTests() {
    slot().reset();
}

} // namespace Zenpa
