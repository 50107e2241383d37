#pragma once

#include "game/screens/PointNew.h"

#include <string>
#include <vector>

// Shows one of its characters that is neither the player's own nor one already on the stage.
class CreateCharacterNew : public PointNew {
    ENGINE_COMPONENT(CreateCharacterNew)

    std::vector<std::string> characterName;
    // The outfit of the character at the same position of characterName.
    std::vector<int> characterThemeId;

    void fields(engine::FieldVisitor& v) override;
    void OnStart(PointsManagerNew& walker) override;
    bool OnUpdate(PointsManagerNew& walker) override;
    void OnImility(PointsManagerNew& walker) override;
    void InitializeModel(PointsManagerNew& walker);
};
