/*
 * Lets the player press a character's hand on screen. The object switches itself off on awake, and
 * Enable() switches it on and hangs it on the right-hand bone. While it is active, each update
 * merges mouse and touch input into one press and one release, tests the press with a ray from the
 * main camera, and raises the matching event.
 */
#include "game/run/RightHandColliderNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/run/CharacterModelNew.h"

#include <optional>

ENGINE_REGISTER_COMPONENT(RightHandColliderNew);

void RightHandColliderNew::fields(engine::FieldVisitor& v) {
    v("_characterModel", _characterModel);
}

void RightHandColliderNew::awake() {
    // Hidden until a menu asks for a high five.
    gameObject().setActive(false);
}

void RightHandColliderNew::Enable() {
    engine::GameObject& self = gameObject();
    self.setActive(true);
    // Without a model or a bone the hand keeps its current parent, and the pose below is then
    // relative to that.
    if (engine::GameObject* bone = _characterModel ? _characterModel->BoneRightHand() : nullptr) {
        self.setParent(bone, false);
    }
    // Set after the parenting, because these values are relative to the bone; the quaternion is
    // the identity, with w first.
    self.transform().setLocalPosition(kOffset);
    self.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    self.transform().setLocalScale({1, 1, 1});
}

bool RightHandColliderNew::hits(const glm::vec2& screen) const {
    const engine::Camera* view = engine::Camera::main();
    if (!view) {
        return false;
    }
    const engine::Ray ray = view->screenPointToRay(screen);
    const auto hit = engine::Physics::raycast(ray.origin, ray.direction);
    // The ray has to hit this very object; a hit on some other collider does not count as a press.
    return hit && hit->collider && &hit->collider->gameObject() == &gameObject();
}

void RightHandColliderNew::update() {
    std::optional<glm::vec2> down;
    bool up = engine::Input::getMouseButtonUp(engine::kMouseLeft);
    if (engine::Input::getMouseButtonDown(engine::kMouseLeft)) {
        down = engine::Input::mousePosition();
    }
    for (const auto& touch : engine::Input::touches()) {
        // The mouse comes first, then the earliest touch in the list that began this frame; later
        // ones are ignored.
        if (touch.phase == engine::TouchPhase::Began && !down) {
            down = touch.position;
        }
        up = up || touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    }
    // Only the press is tested against the collider, so a finger that slides off the hand still
    // releases it. pressed_ makes the two events alternate, starting with a press.
    if (!pressed_ && down && hits(*down)) {
        pressed_ = true;
        if (!OnHi5Pressed.empty()) {
            OnHi5Pressed.raise();
        }
    } else if (pressed_ && up) {
        pressed_ = false;
        if (!OnHi5Released.empty()) {
            OnHi5Released.raise();
        }
    }
}
