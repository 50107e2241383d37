/*
 * Gives the walker a random character, leaving out the player's current one and the names in
 * PointsManagerNew::hasShowedModels. OnStart and OnImility both make the model at once through
 * InitializeModel, so OnUpdate has nothing to wait for and sends the walker on. characterName and
 * characterThemeId are read side by side, by position.
 */
#include "game/screens/CreateCharacterNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/CharactersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/screens/PointsManagerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(CreateCharacterNew);

namespace {
std::string currentModelName() {
    const auto type = static_cast<CharactersNew::CharacterType>(PlayerInfoNew::Instance().currentCharacter());
    // Before the character table is loaded a character's model carries its type's name.
    auto found = CharactersNew::characterData.find(type);
    return found == CharactersNew::characterData.end() ? std::string(CharactersNew::CharacterTypeName(type))
                                                       : found->second.modelName;
}
} // namespace

void CreateCharacterNew::fields(engine::FieldVisitor& v) {
    PointNew::fields(v);
    v("characterName", characterName);
    v("characterThemeId", characterThemeId);
}

void CreateCharacterNew::OnStart(PointsManagerNew& walker) {
    InitializeModel(walker);
}

bool CreateCharacterNew::OnUpdate(PointsManagerNew& walker) {
    walker.GoToNextPoint();
    return false;
}

void CreateCharacterNew::OnImility(PointsManagerNew& walker) {
    InitializeModel(walker);
}

void CreateCharacterNew::InitializeModel(PointsManagerNew& walker) {
    const std::string own = currentModelName();
    const auto& shown = PointsManagerNew::hasShowedModels;
    // Holds positions rather than names, so that the outfit can be read at the same place. If
    // names 0 and 2 of three remain, the list is {0, 2}, and drawing 1 picks position 2.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < characterName.size(); ++i) {
        const std::string& name = characterName[i];
        if (name != own && std::find(shown.begin(), shown.end(), name) == shown.end()) {
            candidates.push_back(i);
        }
    }
    // With no name left the walker gets no model from this point, yet OnUpdate still moves it on.
    if (candidates.empty()) {
        engine::Log::error("No one valid characterName");
        return;
    }
    const std::size_t pick =
        candidates[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(candidates.size())))];
    // A name without an outfit of its own shows the default outfit.
    const int outfit = pick < characterThemeId.size() ? characterThemeId[pick] : 0;
    walker.InitializeCharacterModel(characterName[pick], outfit);
}
