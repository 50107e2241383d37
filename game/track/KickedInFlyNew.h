#pragma once

#include "game/track/BaseONew.h"
#include "game/track/ITouchByCharacterNew.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

// An obstacle the runner kicks away: it flies off in an arc over 1.6 s and waits
// where it lands until its piece is laid again.
class KickedInFlyNew : public BaseONew, public ITouchByCharacterNew {
    ENGINE_COMPONENT(KickedInFlyNew)
    std::string kickedClip;
    glm::vec3 originLPos{0};
    glm::quat originLQuat{1, 0, 0, 0};
    engine::Ref<engine::Component> col;

    static constexpr float kFlightSeconds = 1.6f;

    void fields(engine::FieldVisitor& v) override { v("kickedClip", kickedClip); }
    void awake() override;
    void OnActivate() override;
    bool BeTouched() override;

private:
    engine::Routine fly();
};
