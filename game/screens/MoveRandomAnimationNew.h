#pragma once

#include "game/screens/PointNew.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

// Plays one of its clips, chosen at random, with the actor held where its reference bone puts it.
class MoveRandomAnimationNew : public PointNew {
    ENGINE_COMPONENT(MoveRandomAnimationNew)

    std::vector<std::string> clipNames;
    bool removeClipAtLast = false;
    glm::vec3 initPos{0};
    std::string clip;
    float time = 0;

    void fields(engine::FieldVisitor& v) override;
    void OnInit(PointsManagerNew& walker) override;
    void OnStart(PointsManagerNew& walker) override;
    bool OnUpdate(PointsManagerNew& walker) override;
    void OnEnd(PointsManagerNew& walker) override;
    void OnImility(PointsManagerNew& walker) override;
    void OnWholeEnd(PointsManagerNew& walker) override;
};
