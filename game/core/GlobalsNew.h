#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Log.h"
#include "game/core/EnumNames.h"
#include "game/core/TextParse.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
}

// Text forms of the lists and maps kept in the profile, so that the profile file can
// hold every value as one text. Nothing is escaped: keys and values must not contain
// the separators they are joined with.
class GlobalsNew {
public:
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static std::vector<std::string> convertAllIntToString(const std::vector<int>& values);
    // Fails with FormatError on the first element that is no integer.
    static std::vector<int> convertAllStringToInt(const std::vector<std::string>& texts);
    static std::vector<std::string> convertAllBoolToString(const std::vector<bool>& values);
    static std::vector<bool> convertAllStringToBool(const std::vector<std::string>& texts);

    static std::string convertStringIntDictionaryToString(const std::map<std::string, int>& map);
    static std::map<std::string, int> convertStringToStringIntDictionary(std::string_view text);
    static std::string convertStringStringDictionaryToString(const std::map<std::string, std::string>& map);
    static std::map<std::string, std::string> convertStringToStringStringDictionary(std::string_view text);

    template <class E> static std::string convertEnumBoolDictionaryToString(const std::map<E, bool>& map) {
        std::string out;
        for (const auto& [key, value] : map) {
            appendPair(out, EnumText::name(key), TextParse::boolText(value));
        }
        return dropLast(out);
    }

    template <class E> static std::map<E, bool> convertStringToEnumBoolDictionary(std::string_view text) {
        std::map<E, bool> map;
        forEachPair(text, [&map](const std::string& k, const std::string& v) {
            auto key = EnumText::parse<E>(k);
            auto value = TextParse::parseBool(v);
            if (key && value) {
                map[*key] = *value;
            }
        });
        return map;
    }

    template <class E> static std::string convertEnumIntDictionaryToString(const std::map<E, int>& map) {
        std::string out;
        for (const auto& [key, value] : map) {
            appendPair(out, EnumText::name(key), std::to_string(value));
        }
        return dropLast(out);
    }

    template <class E> static std::map<E, int> convertStringToEnumIntDictionary(std::string_view text) {
        std::map<E, int> map;
        forEachPair(text, [&map](const std::string& k, const std::string& v) {
            auto key = EnumText::parse<E>(k);
            if (!key) {
                return;
            }
            auto value = TextParse::parseInt(v);
            if (!value) {
                engine::Log::error("Source string could not parse int");
                return;
            }
            map[*key] = *value;
        });
        return map;
    }

    template <class E>
    static std::string convertEnumIntArrayDictionaryToString(const std::map<E, std::vector<int>>& map) {
        std::string out;
        for (const auto& [key, list] : map) {
            std::string items;
            for (int v : list) {
                items += std::to_string(v);
                items += ',';
            }
            out += EnumText::name(key);
            out += '-';
            out += dropLast(items);
            out += ';';
        }
        return dropLast(out);
    }

    template <class E>
    static std::map<E, std::vector<int>> convertStringToEnumIntArrayDictionary(std::string_view text) {
        std::map<E, std::vector<int>> map;
        for (const auto& piece : TextParse::split(text, ';')) {
            if (piece.empty()) {
                continue;
            }
            auto parts = TextParse::split(piece, '-');
            if (parts.size() != 2) {
                continue;
            }
            auto key = EnumText::parse<E>(parts[0]);
            if (!key) {
                continue;
            }
            map[*key] = readIntList(parts[1]);
        }
        return map;
    }

    // The application's persistent-data folder.
    static std::string GetUserDataPath();
    static const char* AppStoreURL() { return "test"; }

    // Adds the event to the named clip of that animation component, once: true when it
    // added it, false when the same event (clip, time, function) was added before or the
    // component has no clip of that name. The component's own copy of the clip changes;
    // other components playing the same clip are not touched.
    static bool TryAddAnimationEvent(engine::Animation& animation, const std::string& clipName,
                                     const engine::AnimationEvent& aniEvent);

private:
    static void appendPair(std::string& out, std::string_view key, std::string_view value);
    static std::string dropLast(std::string text);
    // Keys and values of the text maps (order ids, city names) may hold "," themselves:
    // a "\\" before a "," or a "\\" keeps it in the text. Texts of older builds hold no
    // backslash before a comma and read as they always did.
    static std::string escapePiece(std::string_view piece);
    static std::vector<std::string> splitPairs(std::string_view text);
    template <class F> static void forEachPair(std::string_view text, F&& take) {
        auto pieces = splitPairs(text);
        for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
            take(pieces[i], pieces[i + 1]);
        }
    }
    // Elements that do not read become 0; an empty text is an empty list.
    static std::vector<int> readIntList(std::string_view text);

    struct AddedAnimationEvent;
    static std::vector<AddedAnimationEvent>& addedAnimationEvents();
};
