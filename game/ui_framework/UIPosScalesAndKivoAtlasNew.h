#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

// The scene's tuning table of the menus: where each screen stands its 3D character model, in
// the interface's units and degrees. One object in the menu scene holds it and the scene file
// sets its numbers; the defaults are what a scene without the table gets.
class UIPosScalesAndKivoAtlasNew : public engine::Component {
    ENGINE_COMPONENT(UIPosScalesAndKivoAtlasNew)
public:
    // The scene's table, found on first use; the defaults' table when the scene has none.
    static const UIPosScalesAndKivoAtlasNew& Instance();
    static void ResetForTests();

    void fields(engine::FieldVisitor& v) override;
    void onDestroy() override;

    glm::vec3 characterScreenCharaModelLocalPos{0, -80, 0};
    glm::vec3 characterScreenCharacterModelLocalScl{22, 22, 22};
    glm::vec3 characterScreenCharacterModelLocalRot{0, 180, 0};
    glm::vec3 helmetScreenCharacterModelLocalPos{0, 0, 0};
    glm::vec3 helmetScreenCharacterModelLocalScl{22, 22, 22};
    glm::vec3 helmetScreenCharacterModelLocalRot{20, 154.5f, 358};
    glm::vec3 tryCharacterModelLocalPos{0, -100, 0};
    glm::vec3 tryCharacterModelLocalScl{18, 18, 18};
    glm::vec3 tryCharacterModelLocalRot{0, 180, 0};
    glm::vec3 celebrationCharacterUnlockCharacterModelLocalPos{0, 0, 0};
    glm::vec3 celebrationCharacterUnlockCharacterModelLocalScl{22, 22, 22};
    glm::vec3 celebrationCharacterUnlockCharacterModelLocalRot{0, 180, 0};
    glm::vec3 celebrationHelmUnlockCharacterModelLocalPos{0, -90, 0};
    glm::vec3 celebrationHelmUnlockCharacterModelLocalScl{22, 22, 22};
    glm::vec3 celebrationHelmUnlockCharacterModelLocalRot{0, 60, 0};
    glm::vec3 celebrationHighScoreCharacterModelLocalScl{22, 22, 22};
    glm::vec3 celebrationHighScoreCharacterModelLocalRot{0, 60, 0};
};
