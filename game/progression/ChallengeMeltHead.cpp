/*
 * Throws one head along a curved path and then dissolves it by raising a cutoff value on its own
 * material. InitMeltHead must come first, since it stores the easing, the material and the rest
 * position that later calls start from. A throw picks an end point and a control point, and a
 * routine runs the flight and the dissolve; Hide can break it off and Show makes the head whole
 * again.
 */
#include "game/progression/ChallengeMeltHead.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

ENGINE_REGISTER_COMPONENT(ChallengeMeltHead);

void ChallengeMeltHead::fields(engine::FieldVisitor& v) {
    v("headTexture", headTexture);
}

void ChallengeMeltHead::InitMeltHead(const engine::AnimationCurve& easing, const engine::Material& source) {
    curve = easing;
    material = std::make_shared<engine::Material>(source);
    // Each head burns on its own copy, so one melting head leaves the others whole.
    if (headTexture) {
        headTexture->setMaterial(material);
    }
    setCutOff(0);
    oriLocalPos = transform().localPosition();
}

void ChallengeMeltHead::Show() {
    if (headTexture) {
        headTexture->setEnabled(true);
    }
    setCutOff(0);
    transform().setLocalPosition(oriLocalPos);
    transform().setLocalEulerAngles(glm::vec3(0));
}

void ChallengeMeltHead::Hide() {
    if (IsMelting()) {
        stopRoutine(meltCoroutine);
        setCutOff(1);
    }
    meltCoroutine = 0;
    if (headTexture) {
        headTexture->setEnabled(false);
    }
}

void ChallengeMeltHead::StartMelt(float rdf) {
    StartMeltToSide(rdf, engine::Random::range(0, 2) == 0 ? -1 : 1);
}

void ChallengeMeltHead::StartMeltToSide(float rdf, int side) {
    const float s = side < 0 ? -1.0f : 1.0f;
    const float x = std::clamp(rdf * s, -1.0f, 1.0f);
    // x and y lie on a unit circle: rdf 0.6 to the right gives (0.6, 0.8) and the end point (120,
    // 160); to the left it is (-120, 160).
    const float y = std::sqrt(std::max(0.0f, 1 - x * x));
    endPoint = glm::vec3(kFlyRadius * x, kFlyRadius * y, 0);
    const glm::vec3 start = oriLocalPos;
    const float planar = glm::length(glm::vec2(endPoint.x - start.x, endPoint.y - start.y));
    // The bend grows with the distance and goes up for the right side, down for the left. From the
    // origin to (120, 160) the distance is 200, so the control point is (60, 280).
    controlPoint = (start + endPoint) * 0.5f + glm::vec3(0, 1, 0) * s * planar;
    transform().setLocalPosition(start);
    stopRoutine(meltCoroutine);
    meltCoroutine = startRoutine(meltC());
}

engine::Routine ChallengeMeltHead::meltC() {
    const glm::vec3 start = oriLocalPos;
    for (float t = 0; t < kFlySeconds; t += engine::Time::deltaTime()) {
        const float e = curve.empty() ? t / kFlySeconds : curve.evaluate(t / kFlySeconds);
        const float u = 1 - e;
        // A quadratic Bezier curve. The easing shapes the timing along the path, while the spin
        // below follows plain time.
        transform().setLocalPosition(u * u * start + 2 * u * e * controlPoint + e * e * endPoint);
        transform().setLocalEulerAngles(glm::vec3(0, 0, 360.0f * t / kFlySeconds));
        co_await engine::nextFrame();
    }
    transform().setLocalPosition(endPoint);
    transform().setLocalEulerAngles(glm::vec3(0));
    for (float t = 0; t < kMeltSeconds; t += engine::Time::deltaTime()) {
        setCutOff(t / kMeltSeconds);
        co_await engine::nextFrame();
    }
    setCutOff(1);
    // Cleared before Hide, so that Hide sees no melt and does not stop the routine that is calling
    // it.
    meltCoroutine = 0;
    Hide();
}

float ChallengeMeltHead::CutOff() const {
    return material ? material->getFloat(kCutOff) : 0.0f;
}

void ChallengeMeltHead::setCutOff(float value) {
    if (material) {
        material->setFloat(kCutOff, value);
    }
}
