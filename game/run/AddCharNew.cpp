/*
 * Moves each skin of an outfit part onto another skeleton when the component starts. A skin's
 * present bones serve only as names to search for, so they must still exist when
 * ResetSkinnedMeshBones runs. The new list is built apart and assigned at the end.
 */
#include "game/run/AddCharNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

ENGINE_REGISTER_COMPONENT(AddCharNew);

namespace {
// Depth first, the top itself first and children in order; the first match wins.
engine::GameObject* findByName(engine::GameObject& top, const std::string& name) {
    if (top.name() == name) {
        return &top;
    }
    for (const auto& child : top.children()) {
        if (engine::GameObject* found = findByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}
} // namespace

void AddCharBase::fields(engine::FieldVisitor& v) {
    v("childSkins", childSkins);
    v("parent", parent);
}

void AddCharNew::start() {
    ResetBonesForAllchild();
}

void AddCharNew::ResetBonesForAllchild() {
    for (auto& skin : childSkins) {
        if (skin) {
            ResetSkinnedMeshBones(*skin);
        }
    }
}

void AddCharNew::ResetSkinnedMeshBones(engine::SkinnedMeshRenderer& skin) {
    // With `parent` unset, the part must already hang under the character. With neither, the root
    // bone and all bones end up empty.
    engine::GameObject* top = parent ? parent.get() : gameObject().parent();
    std::vector<engine::Ref<engine::GameObject>> bound(skin.bones.size());
    // Each match keeps its slot, because skin weights refer to bones by index; a name not found
    // leaves its slot empty.
    for (std::size_t i = 0; i < skin.bones.size(); ++i) {
        // A bone already lost has no name to look for and stays empty.
        engine::GameObject* old = skin.bones[i].get();
        if (engine::GameObject* found = top && old ? findByName(*top, old->name()) : nullptr) {
            bound[i] = engine::Ref<engine::GameObject>(found);
        }
    }
    engine::GameObject* root = top ? top->findPath(kRootBonePath) : nullptr;
    skin.rootBone = root ? engine::Ref<engine::GameObject>(root) : engine::Ref<engine::GameObject>();
    skin.bones = std::move(bound);
}
