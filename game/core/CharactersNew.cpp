/*
 * Builds the character table from JSON, keeps its display order and lets the remote price list
 * override prices and unlock kinds. LoadFile walks the document, has Model::Parse read each entry
 * through an EntryReader, and files the result in characterData and characterOrder. It then
 * subscribes OnRemoteRefresh and runs it once, so remote values land on top of those from the
 * file. All state is static: a reload replaces it and Reset empties it. Unlike the outfits, a
 * malformed character entry stops the whole load.
 */
#include "game/core/CharactersNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/NameTable.h"
#include "game/core/RemoteManager.h"
#include "game/core/TableEnumNames.h"

#include <array>
#include <limits>

namespace {

using Json = nlohmann::ordered_json;

// Position is meaning: nameOf indexes this with the enumerator's number, so the order must follow
// UnlockTypeNew, where coins is 2.
constexpr std::array<std::string_view, 6> kUnlockNames = {"free", "symbols",      "coins",
                                                          "keys", "subscription", "ads"};
// The order must follow the numbers of TaskTargetNew, since nameOf picks a name by position. The
// size is written out: a row added without raising it does not compile, and a row removed without
// lowering it leaves an empty name at the end.
constexpr std::array<std::string_view, 67> kTaskTargetNames = {"None",
                                                               "EarnCoin",
                                                               "SpendCoin",
                                                               "PickupKeys",
                                                               "SpendKeys",
                                                               "ScoreNew",
                                                               "NoCoinsWithoutScore",
                                                               "NoJumpsWithoutScore",
                                                               "NoRollsWithoutScore",
                                                               "NoPowerUpsWithoutScore",
                                                               "ScoreWithScorebooster",
                                                               "ScoreBooster",
                                                               "Headstart",
                                                               "HelmetNew",
                                                               "HelmetExpire",
                                                               "RaftNew",
                                                               "Chestes",
                                                               "SuperSneakers",
                                                               "Jetpack",
                                                               "Magnets",
                                                               "DoubleMultiplier",
                                                               "Powerups",
                                                               "ActivePowerups",
                                                               "OneOfEachPowerup",
                                                               "DailyQuests",
                                                               "DailyQuestInRow",
                                                               "Roll",
                                                               "RollLeft",
                                                               "RollCenter",
                                                               "RollRight",
                                                               "Jump",
                                                               "GuardJump",
                                                               "CoinsWithMagnet",
                                                               "CoinsWithJetpack",
                                                               "CollectCoinsLeftLane",
                                                               "CollectCoinsCenterLane",
                                                               "CollectCoinsRightLane",
                                                               "CollectCoinsWithPowerJumper",
                                                               "EarnCoinWithoutTouchingGround",
                                                               "GetExactlyAmountOfCoins",
                                                               "PickUpPowerJumpers",
                                                               "LandOnTrainInRow",
                                                               "StayInOneLane",
                                                               "CrashBarriers",
                                                               "CrashTrains",
                                                               "CrashBuses",
                                                               "CrashCars",
                                                               "CrashFlowerBeds",
                                                               "DodgeBarriers",
                                                               "JumpBarriers",
                                                               "RollUnderBarriers",
                                                               "JumpTrain",
                                                               "JumpBus",
                                                               "JumpCar",
                                                               "BumpTrain",
                                                               "BumpBush",
                                                               "BumpLightSignal",
                                                               "BumpBarrier",
                                                               "BuyMysterybox",
                                                               "HaveUpgrades",
                                                               "HaveHeadStartLarge",
                                                               "HaveCharacters",
                                                               "Symbols",
                                                               "ReachTaskSet",
                                                               "TaskSet",
                                                               "TimeDeath",
                                                               "BeatOwnHighscore"};

template <class Enum, std::size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, Enum e) {
    // A negative value becomes a huge unsigned one, so the single upper check sends both kinds of
    // stray value to the empty name.
    auto i = static_cast<std::size_t>(e);
    return i < N ? names[i] : std::string_view{};
}

// Reads the optional keys of one entry; the first problem is kept and ends the entry.
class EntryReader {
public:
    explicit EntryReader(const Json& obj) : obj_(obj) {}

    // An empty message is the success state, so every recorded problem must have text.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // A missing key or a null leaves out as it was; any other value that is not a string ends the
    // entry.
    void text(const char* key, std::string& out) {
        if (const Json* v = find(key)) {
            if (v->is_string()) {
                out = v->get<std::string>();
            } else if (!v->is_null()) {
                setError(key, "is not a text");
            }
        }
    }

    void integer(const char* key, int& out) {
        const Json* v = find(key);
        if (!v) {
            return;
        }
        // Null is refused here, unlike in text(): an integer key may be left out but not set to
        // null.
        if (!v->is_number_integer()) {
            setError(key, "is not an integer");
            return;
        }
        // Values above the int range are caught while still unsigned, because one beyond the int64
        // range could turn negative when read as int64. The 0 is only a filler; tooBig alone
        // rejects the value below.
        bool tooBig = v->is_number_unsigned() && v->get<std::uint64_t>() > std::numeric_limits<int>::max();
        auto value = tooBig ? 0 : v->get<std::int64_t>();
        if (tooBig || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            setError(key, "is out of range");
            return;
        }
        out = static_cast<int>(value);
    }

    // A name of some enumeration; an unknown one is an error unless a fallback is given.
    template <class Parse, class Enum>
    void name(const char* key, Enum& out, Parse parse, std::optional<Enum> fallback = std::nullopt) {
        std::string raw;
        // Taken before text(), which leaves raw empty for a missing key and for a null alike. A
        // missing key keeps the default, whereas a null counts as present and its empty text goes
        // on to parse.
        bool present = find(key) != nullptr;
        text(key, raw);
        // The second test stops a value that text() has just refused from being looked up as a
        // name and having its error replaced.
        if (!present || !ok()) {
            return;
        }
        if (auto parsed = parse(raw)) {
            out = *parsed;
        } else if (fallback) {
            out = *fallback;
        } else {
            setError(key, "names nothing known: \"" + raw + "\"");
        }
    }

private:
    // The gate that makes the first problem final: once an error is set, every key looks missing,
    // so the remaining reads in Model::Parse do nothing and need no checks between them.
    const Json* find(const char* key) {
        if (!ok()) {
            return nullptr;
        }
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    // Reached only while no error is set, because callers have either got a value from find() or
    // tested ok(); the first message is therefore never overwritten.
    void setError(const char* key, const std::string& what) {
        error_ = std::string("\"") + key + "\" " + what;
    }

    // Held by reference, so the JSON object must outlive the reader.
    const Json& obj_;
    std::string error_;
};

std::optional<LanguageKey> languageKey(const std::string& s) {
    return LanguageKeyFromName(s);
}

} // namespace

std::map<CharactersNew::CharacterType, CharactersNew::Model> CharactersNew::characterData;
// Indexed by each model's order value, not by the position of the entry in the file.
std::vector<CharactersNew::CharacterType> CharactersNew::characterOrder;
// 0 stands for no subscription; LoadFile stores the live handle here and Reset puts the 0 back.
engine::EventHandle CharactersNew::remoteHandle_ = 0;

std::string_view CharactersNew::CharacterTypeName(CharacterType type) {
    return EnumText::name(type);
}

std::optional<CharactersNew::CharacterType> CharactersNew::ParseCharacterType(std::string_view name) {
    return EnumText::parse<CharacterType>(name);
}

std::string_view CharactersNew::UnlockTypeName(UnlockTypeNew type) {
    return nameOf(kUnlockNames, type);
}

std::optional<CharactersNew::UnlockTypeNew> CharactersNew::ParseUnlockType(std::string_view name) {
    return byName<UnlockTypeNew>(kUnlockNames, name);
}

// None comes in two forms that LoadFile tells apart by the error text: a value that is not an
// object, or an empty one, leaves error untouched, while a malformed entry fills it.
std::optional<CharactersNew::Model> CharactersNew::Model::Parse(const Json& obj, std::string* error) {
    if (!obj.is_object() || obj.empty()) {
        return std::nullopt;
    }
    Model m;
    EntryReader r(obj);
    // The only name with a fallback: an unknown one becomes NULL_ and the entry survives. An
    // unknown unlockType, symbolName or taskTargetKey rejects the whole entry.
    r.name("name", m.name, languageKey, std::optional(LanguageKey::NULL_));
    r.text("modelName", m.modelName);
    r.integer("Price", m.Price);
    r.name("unlockType", m.unlockType, ParseUnlockType);
    r.integer("Level", m.Level);
    r.name("symbolName", m.symbolName, languageKey);
    r.text("symbolSprite2dName", m.symbolSprite2dName);
    r.name("taskTargetKey", m.taskTargetKey,
           [](const std::string& s) { return byName<TaskTargetNew>(kTaskTargetNames, s); });
    r.text("buttonBgSpriteName", m.buttonBgSpriteName);
    r.text("buttonIconSpriteName", m.buttonIconSpriteName);
    r.integer("freeReviveCount", m.freeReviveCount);
    r.integer("order", m.order);
    // One check after all the reads is enough, since the reader ignores everything after its first
    // problem. No half-read model leaves this function.
    if (!r.ok()) {
        if (error) {
            *error = r.error();
        }
        return std::nullopt;
    }
    return m;
}

// Writes the same twelve keys that Parse reads, in the same order, which ordered_json keeps. A key
// added to one side needs its counterpart on the other.
std::optional<Json> CharactersNew::Model::ToDictionary(const std::optional<Model>& model) {
    if (!model) {
        return std::nullopt;
    }
    const Model& m = *model;
    Json j = Json::object();
    j["name"] = LanguageKeyName(m.name);
    j["modelName"] = m.modelName;
    j["Price"] = m.Price;
    j["unlockType"] = UnlockTypeName(m.unlockType);
    j["Level"] = m.Level;
    j["symbolName"] = LanguageKeyName(m.symbolName);
    j["symbolSprite2dName"] = m.symbolSprite2dName;
    j["taskTargetKey"] = nameOf(kTaskTargetNames, m.taskTargetKey);
    j["buttonBgSpriteName"] = m.buttonBgSpriteName;
    j["buttonIconSpriteName"] = m.buttonIconSpriteName;
    j["freeReviveCount"] = m.freeReviveCount;
    j["order"] = m.order;
    return j;
}

// No model gives an empty string, not the text "null" or "{}".
std::string CharactersNew::Model::ToJson(const std::optional<Model>& model) {
    auto j = ToDictionary(model);
    return j ? j->dump() : std::string{};
}

bool CharactersNew::LoadFile() {
    auto text = engine::Resources::loadText(kResourcePath);
    if (!text || text->empty()) {
        engine::Log::error("角色数据文件丢失或为空");
        return false;
    }
    Json doc = Json::parse(*text, nullptr, false);
    // Refusing an empty document also guarantees at least one slot, so the size minus one in the
    // order message below cannot wrap around.
    if (doc.is_discarded() || !doc.is_object() || doc.empty()) {
        engine::Log::error("角色数据读取失败，请检查文件格式或内容");
        return false;
    }
    // The old table goes only after the file has parsed. An entry refused later returns false with
    // the entries before it already stored, so a false result does not mean the old table is still
    // there.
    characterData.clear();
    // Slots of skipped entries read as no character rather than as the first one.
    characterOrder.assign(doc.size(), CharacterType::None);
    // Marks used slots separately, as CharacterType::None in characterOrder cannot tell a repeated
    // order from a free slot if an entry's own key is "None".
    std::vector<bool> taken(doc.size(), false);
    for (const auto& [key, value] : doc.items()) {
        // A skipped entry still counted towards doc.size(), so the range of valid orders includes
        // its slot.
        if (!value.is_object()) {
            continue;
        }
        auto type = ParseCharacterType(key);
        if (!type) {
            engine::Log::error("Invalid character type: " + key);
            return false;
        }
        std::string error;
        auto model = Model::Parse(value, &error);
        // An empty object gives no model and no error. It is accepted and becomes a default model
        // just below, with order 0, so it claims the first slot and clashes with any other entry
        // of order 0.
        if (!model && !error.empty()) {
            engine::Log::error(std::string(kResourcePath) + ": " + key + ": " + error);
            return false;
        }
        Model m = model.value_or(Model{});
        // The tests run in this sequence so that taken is indexed only with a value known to be in
        // range. With five entries, orders 0 to 4 pass once each; -1, 5 or a second 2 stops the
        // load.
        if (m.order < 0 || static_cast<std::size_t>(m.order) >= characterOrder.size() || taken[m.order]) {
            engine::Log::error(std::string(kResourcePath) + ": " + key + " has an order outside 0 to " +
                               std::to_string(characterOrder.size() - 1) + " or shared with another");
            return false;
        }
        taken[m.order] = true;
        characterOrder[m.order] = *type;
        // The model is moved from here, so its order has to be used before this line.
        characterData[*type] = std::move(m);
    }
    auto& remote = Remote::RemoteManager::Instance();
    // Dropping the previous handle first keeps a repeated load from leaving two subscriptions, of
    // which only the newer could still be removed.
    remote.OnRemoteDataRefresh.unsubscribe(remoteHandle_);
    remoteHandle_ = remote.OnRemoteDataRefresh.subscribe(&CharactersNew::OnRemoteRefresh);
    // Applies a price list that has already arrived; without this call the file's prices would
    // stand until the next refresh event.
    OnRemoteRefresh();
    return true;
}

// Overwrites the loaded models in place and keeps no copy of the file's values. A character absent
// from a later list therefore keeps the last price it was given, and when a list names one twice
// the later entry wins.
void CharactersNew::OnRemoteRefresh() {
    const auto& list = Remote::RemoteManager::Instance().lstPriceInfo.LstPrice;
    if (!list) {
        return;
    }
    for (const auto& entry : *list) {
        auto type = ParseCharacterType(entry.name);
        auto unlock = ParseUnlockType(entry.unlockType);
        // An unparsed name is mapped to end(), so one test covers both an unknown name and a known
        // character without a loaded model.
        auto it = type ? characterData.find(*type) : characterData.end();
        if (it == characterData.end() || !unlock) {
            // Not ours to price: an unknown name or unlock kind leaves the table as it is.
            continue;
        }
        // Price and unlock kind are set together, after both names have been checked, so a price
        // never lands beside the unlock kind of another offer.
        it->second.Price = entry.price;
        it->second.unlockType = *unlock;
    }
}

void CharactersNew::Reset() {
    characterData.clear();
    characterOrder.clear();
    // Unsubscribing matters as much as clearing: a handler left behind would go on running at each
    // refresh.
    Remote::RemoteManager::Instance().OnRemoteDataRefresh.unsubscribe(remoteHandle_);
    remoteHandle_ = 0;
}
