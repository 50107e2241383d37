#pragma once

#include "engine/core/Event.h"
#include "game/core/LanguageKey.h"
#include "game/core/TaskTargetNew.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The table of playable characters, read once at start-up from "json/characters/QVCharacters".
// Prices and unlock kinds follow the remote configuration's price list.
class CharactersNew {
public:
    enum class CharacterType { WoodMan = 0, FrogMan = 1, MissCup = 2, TreeMan = 3, SharkMan = 4, None = 5 };
    enum class UnlockTypeNew { free = 0, symbols = 1, coins = 2, keys = 3, subscription = 4, ads = 5 };

    struct Model {
        LanguageKey name = LanguageKey::NULL_;
        std::string modelName;
        int Price = 0;
        UnlockTypeNew unlockType = UnlockTypeNew::free;
        int Level = 0;
        LanguageKey symbolName = LanguageKey::NULL_;
        std::string symbolSprite2dName;
        TaskTargetNew taskTargetKey = TaskTargetNew::None;
        std::string buttonBgSpriteName;
        std::string buttonIconSpriteName;
        int freeReviveCount = 0;
        int order = 0;

        // None for a missing or empty object; on a malformed entry also none, with the
        // reason in error (the loader stops there).
        static std::optional<Model> Parse(const nlohmann::ordered_json& obj, std::string* error = nullptr);
        static std::optional<nlohmann::ordered_json> ToDictionary(const std::optional<Model>& model);
        static std::string ToJson(const std::optional<Model>& model);
    };

    static inline const char* const kResourcePath = "json/characters/QVCharacters";

    static std::map<CharacterType, Model> characterData;
    static std::vector<CharacterType> characterOrder;

    static bool LoadFile();
    static void OnRemoteRefresh();
    // Forgets the table and its remote subscription (tests, a second start-up).
    static void Reset();

    static std::string_view CharacterTypeName(CharacterType type);
    static std::optional<CharacterType> ParseCharacterType(std::string_view name);
    static std::string_view UnlockTypeName(UnlockTypeNew type);
    static std::optional<UnlockTypeNew> ParseUnlockType(std::string_view name);

private:
    static engine::EventHandle remoteHandle_;
};
