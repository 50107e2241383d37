#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/UIWidget.h"

#include <glm/vec3.hpp>
#include <memory>

// One player of the crowd that drops out as the ladder climbs: it flies off on a curve,
// spinning once, then dissolves.
class ChallengeMeltHead : public engine::Component {
    ENGINE_COMPONENT(ChallengeMeltHead)
    void fields(engine::FieldVisitor& v) override;

    static constexpr const char* kCutOff = "_CutOff";
    static constexpr float kFlySeconds = 1.0f;
    static constexpr float kMeltSeconds = 1.0f;
    static constexpr float kFlyRadius = 200.0f;

    // Takes the easing curve and its own copy of the dissolve material; remembers where it sits.
    void InitMeltHead(const engine::AnimationCurve& easing, const engine::Material& material);
    void Show();
    void Hide();
    // Flies off towards a point on a half circle picked by r (0..1) and a random side.
    void StartMelt(float rdf);
    // Flies off to the given side (+1 or -1): the random-free form of StartMelt.
    void StartMeltToSide(float rdf, int side);
    bool IsMelting() const { return meltCoroutine != 0 && isRoutineRunning(meltCoroutine); }
    float CutOff() const;

    engine::Ref<engine::UIWidget> headTexture;
    engine::AnimationCurve curve;
    std::shared_ptr<engine::Material> material;
    glm::vec3 oriLocalPos{0};
    glm::vec3 controlPoint{0};
    glm::vec3 endPoint{0};

private:
    void setCutOff(float value);
    engine::Routine meltC();
    engine::RoutineId meltCoroutine = 0;
};
