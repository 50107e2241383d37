/*
 * Reads and writes the rules and text keys of a mission kind. Parse starts from a default template
 * and lets readKey and readFlag overwrite just the fields whose keys are present, so a table entry
 * need only name what differs. A bad value throws and no partly read template is returned.
 */
#include "game/progression/TaskTemplateNew.h"

#include <stdexcept>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

void readKey(const Json& o, const char* name, LanguageKey& field) {
    auto it = o.find(name);
    if (it == o.end()) {
        return;
    }
    // A value that is not a string is turned into the same empty result as an unknown name, so one
    // check rejects both.
    auto key = it->is_string() ? LanguageKeyFromName(it->get<std::string>()) : std::nullopt;
    if (!key) {
        throw std::runtime_error(std::string("unknown text key in \"") + name + "\"");
    }
    field = *key;
}

void readFlag(const Json& o, const char* name, bool& field) {
    auto it = o.find(name);
    if (it == o.end()) {
        return;
    }
    // Strict on purpose of the format: 0, 1 or "true" in place of a JSON boolean throws instead of
    // being converted.
    if (!it->is_boolean()) {
        throw std::runtime_error(std::string("\"") + name + "\" is not a boolean");
    }
    field = it->get<bool>();
}

} // namespace

TaskTemplateNew TaskTemplateNew::Parse(const Json& o) {
    TaskTemplateNew t;
    if (!o.is_object()) {
        return t;
    }
    readKey(o, "description", t.description);
    readKey(o, "descriptionSingle", t.descriptionSingle);
    readKey(o, "ultraShortDescription", t.ultraShortDescription);
    readKey(o, "ultraShortDescriptionSingle", t.ultraShortDescriptionSingle);
    auto target = o.find("taskTarget");
    if (target != o.end()) {
        auto value =
            target->is_string() ? EnumText::parse<TaskTargetNew>(target->get<std::string>()) : std::nullopt;
        if (!value) {
            throw std::runtime_error("unknown \"taskTarget\"");
        }
        t.taskTarget = *value;
    }
    readFlag(o, "singleRun", t.singleRun);
    readFlag(o, "completeIfLess", t.completeIfLess);
    readFlag(o, "completeIfEqual", t.completeIfEqual);
    return t;
}

// Text that is not valid JSON throws the library's parse error, whereas valid JSON that is no
// object, such as a list, gives the defaults.
TaskTemplateNew TaskTemplateNew::ParseText(std::string_view json) {
    return Parse(Json::parse(json));
}

// Writes every field, defaults included, and the ordered JSON type keeps the keys in the order
// they are assigned here.
Json TaskTemplateNew::ToJson(const TaskTemplateNew& t) {
    Json j;
    j["description"] = std::string(LanguageKeyName(t.description));
    j["descriptionSingle"] = std::string(LanguageKeyName(t.descriptionSingle));
    j["ultraShortDescription"] = std::string(LanguageKeyName(t.ultraShortDescription));
    j["ultraShortDescriptionSingle"] = std::string(LanguageKeyName(t.ultraShortDescriptionSingle));
    j["taskTarget"] = std::string(EnumText::name(t.taskTarget));
    j["singleRun"] = t.singleRun;
    j["completeIfLess"] = t.completeIfLess;
    j["completeIfEqual"] = t.completeIfEqual;
    return j;
}
