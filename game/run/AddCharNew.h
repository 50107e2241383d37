#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
} // namespace engine

// The skinned pieces of an outfit part and the skeleton they are put on.
class AddCharBase : public engine::Component {
public:
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> childSkins;
    // The top of the character's skeleton; the object the part was put under when unset.
    engine::Ref<engine::GameObject> parent;

    void fields(engine::FieldVisitor& v) override;
};

// Binds a skinned outfit part to the skeleton of the character it was put on: every bone of
// its skins is looked up by name under `parent`, so the part follows that character's own
// bones rather than the ones it was authored against.
class AddCharNew : public AddCharBase {
    ENGINE_COMPONENT(AddCharNew)

    // Where the skins' root bone hangs under `parent`.
    static constexpr std::string_view kRootBonePath = "Bip001 Pelvis";

    // A part binds itself once it is on a character.
    void start() override;

    void ResetBonesForAllchild();
    void ResetSkinnedMeshBones(engine::SkinnedMeshRenderer& skin);
};
