/*
 * Shows, hides and turns a background and places its ring of stripes. Show activates the object,
 * sets the starting rotation and the stripe direction, and leaves a flag that update reads to keep
 * the root turning.
 */
#include "game/screens/CelebrationBackgroundNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_COMPONENT(CelebrationBackgroundNew);

void CelebrationBackgroundNew::fields(engine::FieldVisitor& v) {
    v("backgroundRoot", backgroundRoot);
    v("celebrationCloner", celebrationCloner);
    v("_celebrationAnimationCurve", _celebrationAnimationCurve);
    v("shouldRotate", shouldRotate);
}

void CelebrationBackgroundNew::update() {
    if (shouldRotate && backgroundRoot) {
        // The turn is about z and scaled by frame time: 45 degrees a second makes a full circle in
        // 8 seconds.
        backgroundRoot->transform().rotate(glm::vec3(0, 0, kDegreesPerSecond * engine::Time::deltaTime()));
    }
}

bool CelebrationBackgroundNew::visible() const {
    // Reads the object's own flag, so an inactive parent does not make this false.
    return gameObject().activeSelf();
}

void CelebrationBackgroundNew::visible(bool shown) {
    gameObject().setActive(shown);
}

void CelebrationBackgroundNew::Show(const glm::quat& rotation, bool animateStripes, bool rotateBackground) {
    if (!visible()) {
        visible(true);
    }
    if (celebrationCloner && celebrationCloner->activeSelf() != animateStripes) {
        celebrationCloner->setActive(animateStripes);
    }
    shouldRotate = rotateBackground;
    if (backgroundRoot) {
        backgroundRoot->transform().setRotation(rotation);
    }
    // Every Show returns the ring to its upright place below the centre; a caller wanting the
    // inverted look must ask for it afterwards.
    InvertParticlesDirection(false);
}

void CelebrationBackgroundNew::InvertParticlesDirection(bool invert) {
    if (!celebrationCloner) {
        return;
    }
    engine::Transform& ring = celebrationCloner->transform();
    // Both branches set absolute local values, so repeated calls do not add up and the ring's
    // authored position is replaced. Inverted means y 100 and half a turn about z; otherwise y is
    // -20 with the identity rotation.
    ring.setLocalPosition(invert ? glm::vec3(0, 100, 0) : glm::vec3(0, -20, 0));
    ring.setLocalRotation(invert ? glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1))
                                 : glm::quat(1, 0, 0, 0));
}

void CelebrationBackgroundNew::SetParticleAnimationSpeed(float speed) {
    for (engine::ParticleSystem* particles :
         gameObject().getComponentsInChildren<engine::ParticleSystem>(false)) {
        particles->simulationSpeed = speed;
    }
}
