/*
 * Converts a chest preview to and from JSON. Parse reads one range and copies it to both rows,
 * while ToJson writes each row from its own field, so a "two" that differs from "one" is written
 * but not read back.
 */
#include "game/progression/ChestTemplateNew.h"

#include "game/progression/TableJsonNew.h"

#include <stdexcept>

ChestTemplateNew ChestTemplateNew::Parse(const nlohmann::ordered_json& o) {
    ChestTemplateNew t;
    t.description = static_cast<LanguageKey>(TableJsonNew::wholeNumber(o, "description"));
    const auto& one = TableJsonNew::at(o, "one");
    t.one.max = TableJsonNew::wholeNumber(one, "max");
    t.one.min = TableJsonNew::wholeNumber(one, "min");
    t.one.icon = TableJsonNew::text(one, "icon");
    t.two = t.one;
    const auto& features = TableJsonNew::at(o, "features");
    if (!features.is_array()) {
        throw std::runtime_error("\"features\" is not a list");
    }
    for (const auto& f : features) {
        // The number reader looks values up by key, so each bare list element is wrapped in a
        // small object to get the same reading as the named fields.
        nlohmann::ordered_json holder{{"f", f}};
        t.features.push_back(static_cast<PrizeEntryTypeNew>(TableJsonNew::wholeNumber(holder, "f")));
    }
    return t;
}

nlohmann::ordered_json ChestTemplateNew::ToJson() const {
    nlohmann::ordered_json j;
    // Enumerations are stored as their numbers, the form Parse expects.
    j["description"] = static_cast<int>(description);
    j["one"] = {{"max", one.max}, {"min", one.min}, {"icon", one.icon}};
    j["two"] = {{"max", two.max}, {"min", two.min}, {"icon", two.icon}};
    j["features"] = nlohmann::ordered_json::array();
    for (auto f : features) {
        j["features"].push_back(static_cast<int>(f));
    }
    return j;
}
