/*
 * Turns lists and maps into the flat text the profile stores, reads them back, and adds events to
 * animation clips at run time. A map becomes "key,value,key,value": appendPair escapes both halves
 * and ends each with a comma, and dropLast removes the final one. Reading runs through splitPairs
 * and forEachPair, which hands the pieces on two by two. The event part keeps one process-wide
 * list of what it added, so that a repeat is turned away.
 */
#include "game/core/GlobalsNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "game/core/ProfileStorage.h"

#include <memory>

std::vector<std::string> GlobalsNew::convertAllIntToString(const std::vector<int>& values) {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (int v : values) {
        out.push_back(std::to_string(v));
    }
    return out;
}

std::vector<int> GlobalsNew::convertAllStringToInt(const std::vector<std::string>& texts) {
    std::vector<int> out;
    out.reserve(texts.size());
    for (const auto& t : texts) {
        auto v = TextParse::parseInt(t);
        // All or nothing: the caller gets as many numbers as there were texts or the exception, so
        // indexes match the input.
        if (!v) {
            throw FormatError("Input string was not in a correct format.");
        }
        out.push_back(*v);
    }
    return out;
}

std::vector<std::string> GlobalsNew::convertAllBoolToString(const std::vector<bool>& values) {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (bool v : values) {
        out.emplace_back(TextParse::boolText(v));
    }
    return out;
}

std::vector<bool> GlobalsNew::convertAllStringToBool(const std::vector<std::string>& texts) {
    std::vector<bool> out;
    out.reserve(texts.size());
    for (const auto& t : texts) {
        auto v = TextParse::parseBool(t);
        if (!v) {
            throw FormatError("String was not recognized as a valid Boolean.");
        }
        out.push_back(*v);
    }
    return out;
}

std::string GlobalsNew::convertStringIntDictionaryToString(const std::map<std::string, int>& map) {
    std::string out;
    for (const auto& [key, value] : map) {
        appendPair(out, key, std::to_string(value));
    }
    return dropLast(out);
}

std::map<std::string, int> GlobalsNew::convertStringToStringIntDictionary(std::string_view text) {
    std::map<std::string, int> map;
    forEachPair(text, [&map](const std::string& k, const std::string& v) {
        // A value that is no integer drops its pair without a log, and a key that comes twice
        // keeps its last readable value.
        if (auto value = TextParse::parseInt(v)) {
            map[k] = *value;
        }
    });
    return map;
}

std::string GlobalsNew::convertStringStringDictionaryToString(const std::map<std::string, std::string>& map) {
    std::string out;
    for (const auto& [key, value] : map) {
        appendPair(out, key, value);
    }
    return dropLast(out);
}

std::map<std::string, std::string> GlobalsNew::convertStringToStringStringDictionary(std::string_view text) {
    std::map<std::string, std::string> map;
    forEachPair(text, [&map](const std::string& k, const std::string& v) { map[k] = v; });
    return map;
}

std::string GlobalsNew::GetUserDataPath() {
    return ProfileStorage::persistentDataPath().string();
}

void GlobalsNew::appendPair(std::string& out, std::string_view key, std::string_view value) {
    out += escapePiece(key);
    out += ',';
    out += escapePiece(value);
    out += ',';
}

// The backslash is escaped as well, or a piece ending in one would swallow the separator after it.
// The key "a,b" with the value 3 is stored as "a\,b,3".
std::string GlobalsNew::escapePiece(std::string_view piece) {
    std::string out;
    out.reserve(piece.size());
    for (char c : piece) {
        if (c == ',' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

std::vector<std::string> GlobalsNew::splitPairs(std::string_view text) {
    // Starting with one piece keeps back() valid from the first character. Empty text yields just
    // that piece, which forEachPair takes as no pair.
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash before any other character, or at the very end, stays in the text as it is.
        // "a\,b,3" gives the pieces "a,b" and "3".
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == ',' || text[i + 1] == '\\')) {
            pieces.back() += text[++i];
        } else if (c == ',') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::string GlobalsNew::dropLast(std::string text) {
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

std::vector<int> GlobalsNew::readIntList(std::string_view text) {
    std::vector<int> list;
    if (text.empty()) {
        return list;
    }
    for (const auto& part : TextParse::split(text, ',')) {
        // The 0 holds the place of an unreadable element, so the ones after it keep their index.
        list.push_back(TextParse::parseInt(part).value_or(0));
    }
    return list;
}

struct GlobalsNew::AddedAnimationEvent {
    engine::Ref<engine::Animation> animation;
    std::string clipName;
    float time = 0;
    std::string functionName;
};

std::vector<GlobalsNew::AddedAnimationEvent>& GlobalsNew::addedAnimationEvents() {
    static std::vector<AddedAnimationEvent> records;
    return records;
}

bool GlobalsNew::TryAddAnimationEvent(engine::Animation& animation, const std::string& clipName,
                                      const engine::AnimationEvent& aniEvent) {
    auto& records = addedAnimationEvents();
    for (const auto& r : records) {
        if (r.animation.get() == &animation && r.clipName == clipName && r.time == aniEvent.time &&
            r.functionName == aniEvent.functionName) {
            return false;
        }
    }
    const engine::AnimationClip* clip = animation.getClip(clipName);
    // Returns before anything is recorded, so a later call can still add the event once the
    // component has the clip.
    if (!clip) {
        engine::Log::warning("No clip " + clipName + " to add the event " + aniEvent.functionName + " to.");
        return false;
    }
    // Loaded clips are shared; this component gets its own copy with the event.
    auto copy = std::make_shared<engine::AnimationClip>(*clip);
    copy->addEvent(aniEvent);
    animation.addClip(std::move(copy), clipName);
    // Records whose component is gone are dropped on each successful add, which keeps the static
    // list from growing with dead entries.
    std::erase_if(records, [](const AddedAnimationEvent& r) { return !r.animation; });
    records.push_back(
        {engine::Ref<engine::Animation>(&animation), clipName, aniEvent.time, aniEvent.functionName});
    return true;
}
