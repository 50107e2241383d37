#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/UITweener.h"
#include "game/progression/ChallengeMeltHead.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

// The crowd of players on the challenge ladder: the player's own head climbs from level
// to level while the others drop out and melt away behind it.
class ChallengeHeadManager : public engine::Component {
    ENGINE_COMPONENT(ChallengeHeadManager)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDisable() override;

    // Positions in the manager's own space.
    void StartMove(const glm::vec3& beginPos, const glm::vec3& endPos);
    // Shows as many of the crowd as the level has players, less the player.
    void SetMaxPalyer(int curPlayer);
    void SetOriginPos();
    bool IsMoving() const { return moveCoroutine != 0 && isRoutineRunning(moveCoroutine); }

    std::shared_ptr<engine::Material> MeltMaterial;
    std::shared_ptr<engine::Material> NormalMaterial;
    float MeltHeadMoveLength = 0.5f;
    engine::AnimationCurve curve;
    std::vector<engine::Ref<ChallengeMeltHead>> lstMeltHead;
    std::vector<engine::Ref<engine::GameObject>> normalHead;
    engine::Ref<engine::GameObject> selfHead;
    engine::Ref<engine::GameObject> moveObj;
    engine::Ref<engine::GameObject> meltContent;
    glm::vec3 beginPos{0};
    glm::vec3 endPos{0};
    // The hop the player's head makes while it moves; its duration is the move's.
    engine::Ref<engine::UITweener> moveAnim;
    std::vector<float> lstRandom{0.5f, 0.2f, 0.4f, 0.8f, 0.1f, 0.3f, 0.6f, 0.9f, 0.7f};
    int rdIndex = 0;

private:
    engine::Routine moveC();
    float moveLength() const;
    engine::RoutineId moveCoroutine = 0;
};
