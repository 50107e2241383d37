#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}
class CustomizeControlNew;

// A preview copy of the character model for the interface: its bones and its bodies.
class CharacterModelSampleNew : public engine::Component {
    ENGINE_COMPONENT(CharacterModelSampleNew)

    engine::Ref<engine::GameObject> _boneHead, _boneRightHand, _boneHelmet;
    // The bodies; found in the copy when the template lists none.
    std::vector<engine::Ref<CustomizeControlNew>> Customs;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    engine::GameObject* BoneHead() const { return _boneHead.get(); }
    engine::GameObject* BoneRightHand() const { return _boneRightHand.get(); }
    engine::GameObject* BoneHelmet() const { return _boneHelmet.get(); }
};
