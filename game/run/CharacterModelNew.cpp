/*
 * Dresses a character model: it picks the body for the profile's character, mounts the board and
 * raft, and switches the power-up meshes. awake fetches the customization component first, because
 * ChangeCharacterModel does nothing without it. The renderer that Customize returns becomes
 * currentRender, through which the idle and high-score calls find the clip sequencer of the body
 * on show. Boards are kept in currentHelmet and module parts in currentModuleHelmModels, so that
 * later calls can destroy them.
 */
#include "game/run/CharacterModelNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/CharactersNew.h"
#include "game/core/LayersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/CharacterCustomizationNew.h"
#include "game/screens/AvatarAnimationsNew.h"
#include "game/screens/CustomizeControlNew.h"

ENGINE_REGISTER_COMPONENT(CharacterModelNew);

namespace {
// Clears the child's own offset, turn and scale after the reparenting, so it sits exactly on the
// mount whatever its template or last place held.
void placeUnder(engine::GameObject& child, engine::GameObject& parent) {
    child.setParent(&parent, false);
    child.transform().setLocalPosition(glm::vec3(0));
    child.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    child.transform().setLocalScale(glm::vec3(1));
}

// Gives null for an empty template reference, for one that doesn't resolve and for a failed
// instantiate, so callers check the result before they store it.
engine::GameObject* instantiateUnder(const engine::TemplateRef& prefab, engine::GameObject& parent) {
    if (prefab.empty() || !prefab.get()) {
        return nullptr;
    }
    engine::GameObject* made = engine::Engine::current().instantiate(*prefab.get(), &parent);
    if (made) {
        placeUnder(*made, parent);
    }
    return made;
}

void moveRenderersTo3DGui(engine::GameObject& root) {
    for (auto* renderer : root.getComponentsInChildren<engine::Renderer>(true)) {
        // A negative index leaves the object on the layer it has.
        if (const int layer = LayersNew::Instance()._3DGUI; layer >= 0) {
            renderer->gameObject().setLayer(layer);
        }
    }
}

// An unset reference is passed over, so a model may lack some of these meshes.
template <class R> void show(engine::Ref<R>& renderer, bool visible) {
    if (renderer) {
        renderer->setEnabled(visible);
    }
}
} // namespace

void CharacterModelBase::fields(engine::FieldVisitor& v) {
    v("meshSuperShoes", meshSuperShoes);
    v("meshHelmet", meshHelmet);
    v("meshCoinMagnet", meshCoinMagnet);
    v("animFlypack", animFlypack);
    v("raftRoot", raftRoot);
    v("meshFlypack", meshFlypack);
    v("meshBlobShadow", meshBlobShadow);
    v("characterAnimation", characterAnimation);
    v("shadow", shadow);
    v("spineTransform", spineTransform);
    v("shoulderTransform", shoulderTransform);
    v("flypackCloudPosition", flypackCloudPosition);
    v("leftFoot", leftFoot);
    v("rightFoot", rightFoot);
    v("headJoint", headJoint);
    v("rightHand", rightHand);
    v("footJoint", footJoint);
}

void CharacterModelNew::awake() {
    characterCustomization = getComponent<CharacterCustomizationNew>();
    ChangeCharacterOfPlayByPlayerInfo();
    // A model with a helmet mesh uses that mesh's object as its mount; otherwise helmetRoot keeps
    // the value it had.
    helmetRoot = meshHelmet ? engine::Ref<engine::GameObject>(&meshHelmet->gameObject()) : helmetRoot;
}

engine::GameObject* CharacterModelNew::BoneHelmet() const {
    return meshHelmet ? &meshHelmet->gameObject() : nullptr;
}

void CharacterModelNew::ChangeCharacterOfPlayByPlayerInfo() {
    // Before the profile is loaded (tests, tools) the first character runs.
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    const auto type = static_cast<CharactersNew::CharacterType>(profile ? profile->currentCharacter() : 0);
    engine::Log::info("CharacterType = " + std::string(CharactersNew::CharacterTypeName(type)));
    auto it = CharactersNew::characterData.find(type);
    // A character without a data entry falls back to its type name as the name of the body.
    const std::string name = it != CharactersNew::characterData.end()
                                 ? it->second.modelName
                                 : std::string(CharactersNew::CharacterTypeName(type));
    ChangeCharacterModel(name, profile ? profile->currentThemeIndex() : 0);
}

void CharacterModelNew::ChangeCharacterModel(const std::string& name, int themeIndex) {
    if (!characterCustomization) {
        return;
    }
    // The body going away leaves no clip sequence of its own on the shared bones.
    if (auto* clips = currentAvatarAnimations(); clips && clips->PlayIdleAnimationsNew) {
        // This has to come before Customize: currentAvatarAnimations finds the clips through
        // currentRender, which still names the old body here.
        clips->StopIdleAnimations();
    }
    // When no body has the name, currentRender keeps the previous renderer.
    if (engine::Renderer* body = characterCustomization->Customize(name, themeIndex)) {
        currentRender = engine::Ref<engine::Renderer>(body);
    }
    if (superShoesActive && superShoesActive()) {
        ShowSuperShoes(true);
    }
}

// Records the raft even when the model has no raftRoot; the raft then stays where it is. Null
// clears the record without detaching the raft held before, which is the work of RemoveRaft.
void CharacterModelNew::SetRaft(engine::GameObject* raft) {
    currentRaft = raft ? engine::Ref<engine::GameObject>(raft) : engine::Ref<engine::GameObject>();
    if (raft && raftRoot) {
        placeUnder(*raft, *raftRoot);
    }
}

void CharacterModelNew::RemoveRaft() {
    if (currentRaft) {
        // The raft is detached and not destroyed, so it lives on after the model lets go of it.
        currentRaft->setParent(nullptr, true);
    }
    currentRaft.reset();
}

// Needs both the equippedHelmet hook and a mount, and gives null without either. currentHelmet
// changes only when a board was really made.
engine::GameObject* CharacterModelNew::AddHelmetModel() {
    if (!equippedHelmet || !helmetRoot) {
        return nullptr;
    }
    engine::GameObject* board = instantiateUnder(equippedHelmet(), *helmetRoot);
    if (board) {
        currentHelmet = engine::Ref<engine::GameObject>(board);
    }
    return board;
}

// The old board and the module parts go before the new board is made. A template that yields
// nothing therefore still leaves the old ones gone, and the result is null.
engine::GameObject* CharacterModelNew::SetNewHelmet(engine::GameObject& root,
                                                    const engine::TemplateRef& prefab,
                                                    const std::string& name) {
    if (currentHelmet) {
        engine::Engine::current().destroy(*currentHelmet);
        currentHelmet.reset();
    }
    DeleteHelmModels();
    engine::GameObject* board = instantiateUnder(prefab, root);
    if (board) {
        board->setName(name);
        currentHelmet = engine::Ref<engine::GameObject>(board);
    }
    // This covers all of root and not just the new board, so other renderers under the mount
    // change layer too.
    moveRenderersTo3DGui(root);
    return board;
}

// A part may already be gone, for instance with its parent, so each reference is checked first.
// Both lists are emptied together because the renderers belong to the destroyed parts.
void CharacterModelNew::DeleteHelmModels() {
    for (auto& model : currentModuleHelmModels) {
        if (model) {
            engine::Engine::current().destroy(*model);
        }
    }
    currentModuleHelmModels.clear();
    currentModuleHelmModelsRenderes.clear();
}

void CharacterModelNew::AddModuleHelmetModel(const engine::TemplateRef& prefab, bool isMenu,
                                             engine::GameObject& parent) {
    engine::GameObject* model = instantiateUnder(prefab, parent);
    if (!model) {
        return;
    }
    currentModuleHelmModels.emplace_back(model);
    // Just the first renderer found is listed, and a part without one adds none, so the indexes of
    // the two lists don't pair up.
    if (auto* renderer = model->getComponentInChildren<engine::Renderer>(true)) {
        currentModuleHelmModelsRenderes.emplace_back(renderer);
    }
    if (isMenu) {
        if (const int layer = LayersNew::Instance()._3DGUI; layer >= 0) {
            // moveRenderersTo3DGui changes only objects that carry a renderer, so the part's own
            // object is set here.
            model->setLayer(layer);
        }
        moveRenderersTo3DGui(*model);
    }
}

// The effect is listed with the module parts so that DeleteHelmModels removes it too. Its
// renderers aren't listed and its layer isn't changed.
void CharacterModelNew::AddModuleHelmetMenuFX(const engine::TemplateRef& prefab, engine::GameObject& parent) {
    if (engine::GameObject* model = instantiateUnder(prefab, parent)) {
        currentModuleHelmModels.emplace_back(model);
    }
}

void CharacterModelNew::ShowFlypack(bool visible) {
    for (auto& mesh : meshFlypack) {
        show(mesh, visible);
    }
}

void CharacterModelNew::ShowSuperShoes(bool visible) {
    show(meshSuperShoes, visible);
    // Hiding turns only the renderer off and leaves the object's active state alone.
    if (visible && meshSuperShoes) {
        meshSuperShoes->gameObject().setActive(true);
    }
}

void CharacterModelNew::ShowCoinMagnet(bool visible) {
    show(meshCoinMagnet, visible);
}

void CharacterModelNew::ShowHelmetMount(bool visible) {
    show(meshHelmet, visible);
}

void CharacterModelNew::HideAllPowerups() {
    ShowHelmetMount(false);
    ShowFlypack(false);
    ShowSuperShoes(false);
    ShowCoinMagnet(false);
    if (animFlypack) {
        animFlypack->stop();
    }
}

void CharacterModelNew::HideBlobShadow() {
    show(meshBlobShadow, false);
}

engine::Animation* CharacterModelNew::GetAnimation() {
    // Looked up on first use, and again once the cached component is gone.
    if (!_animationComponent) {
        if (auto* found = gameObject().getComponentInChildren<engine::Animation>()) {
            _animationComponent = engine::Ref<engine::Animation>(found);
        }
    }
    return _animationComponent.get();
}

void CharacterModelNew::StopTryAnimations() {
    if (currentRender) {
        if (auto* animation = GetAnimation()) {
            animation->stop();
        }
    }
}

// Goes from the renderer on show back to its body by comparing addresses, then takes the sequencer
// from that body's object. It gives null when no body has been shown yet or the body has no
// sequencer, and callers then skip their clip call.
AvatarAnimationsNew* CharacterModelNew::currentAvatarAnimations() {
    if (!characterCustomization || !currentRender) {
        return nullptr;
    }
    for (const auto& record : characterCustomization->Controls()) {
        if (record.customSets && record.customSets->body.get() == currentRender.get()) {
            return record.customSets->getComponent<AvatarAnimationsNew>();
        }
    }
    return nullptr;
}

void CharacterModelNew::StartIdleAnimations() {
    if (auto* clips = currentAvatarAnimations()) {
        clips->StartIdleAnimations();
    }
}

void CharacterModelNew::StopIdleAnimations() {
    if (auto* clips = currentAvatarAnimations()) {
        clips->StopIdleAnimations();
    }
}

void CharacterModelNew::StartHighScoreAnimations() {
    if (auto* clips = currentAvatarAnimations()) {
        clips->StartHighscoreAnimations();
    }
}
