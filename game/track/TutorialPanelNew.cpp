/*
 * Shows a highlighted copy of an object with a finger beside it. One copy is held at a time: Show,
 * Ready and Hide each destroy the previous one through dropCopy before doing anything else.
 */
#include "game/track/TutorialPanelNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_REGISTER_COMPONENT(TutorialPanelNew);

void TutorialPanelNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("mParent", mParent);
    v("mFinger", mFinger);
}

void TutorialPanelNew::dropCopy() {
    if (current_) {
        engine::Engine::current().destroy(*current_);
    }
    current_.reset();
}

void TutorialPanelNew::Ready() {
    dropCopy();
    if (mFinger) {
        mFinger->transform().setPosition({10, 10, 10});
    }
}

void TutorialPanelNew::Show(engine::GameObject* copy, const glm::vec3& offset, float angle) {
    // The old copy goes even when the new one is null; the finger then stays where it was.
    dropCopy();
    if (!copy) {
        return;
    }
    current_ = copy;
    engine::Transform& t = copy->transform();
    if (mParent) {
        copy->setParent(mParent.get());
    }
    const glm::vec3 local = t.localPosition();
    t.setLocalPosition({local.x, local.y + 2, 0});
    t.setLocalScale(glm::vec3(1));
    if (mFinger) {
        // Read after the copy has been parented and moved, so the finger follows the copy's final
        // world position.
        mFinger->transform().setPosition(t.position() + offset);
        mFinger->transform().setRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
    }
}

void TutorialPanelNew::Hide() {
    dropCopy();
    UIBaseScreenNew::Hide();
}
