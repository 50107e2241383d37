#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

class CharacterModelNew;

// The menu character's high-five hand: a collider that rides on the model's right hand
// and tells its listeners when a finger or the mouse presses it and lets go.
class RightHandColliderNew : public engine::Component {
    ENGINE_COMPONENT(RightHandColliderNew)

public:
    // Where the hand's collider sits on the bone, just past the palm.
    static constexpr glm::vec3 kOffset{0.8f, 0, 0};

    engine::Ref<CharacterModelNew> _characterModel;
    engine::Event<> OnHi5Pressed;
    engine::Event<> OnHi5Released;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void update() override;

    // Shows the hand on the model's right-hand bone.
    void Enable();

private:
    // Whether the press at this screen point lands on this object's collider.
    bool hits(const glm::vec2& screen) const;
    bool pressed_ = false;
};
