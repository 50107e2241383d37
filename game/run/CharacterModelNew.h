#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
} // namespace engine
class AvatarAnimationsNew;
class CharacterCustomizationNew;

// The model's parts and bones, set in the model template.
class CharacterModelBase : public engine::Component {
public:
    engine::Ref<engine::Renderer> currentRender;
    engine::Ref<engine::SkinnedMeshRenderer> meshSuperShoes;
    engine::Ref<engine::MeshRenderer> meshHelmet;
    engine::Ref<engine::MeshRenderer> meshCoinMagnet;
    engine::Ref<engine::Animation> animFlypack;
    engine::Ref<engine::GameObject> raftRoot;
    std::vector<engine::Ref<engine::MeshRenderer>> meshFlypack;
    engine::Ref<engine::GameObject> helmetRoot;
    engine::Ref<engine::MeshRenderer> meshBlobShadow;
    engine::Ref<CharacterCustomizationNew> characterCustomization;
    engine::Ref<engine::Animation> characterAnimation;
    engine::Ref<engine::Animation> _animationComponent;
    engine::Ref<engine::MeshRenderer> shadow;
    std::vector<engine::Ref<engine::Renderer>> currentModuleHelmModelsRenderes;
    engine::Ref<engine::GameObject> spineTransform;
    std::vector<engine::Ref<engine::GameObject>> currentModuleHelmModels;
    engine::Ref<engine::GameObject> shoulderTransform, flypackCloudPosition, leftFoot, rightFoot, headJoint,
        rightHand, footJoint;
    engine::Ref<engine::GameObject> currentHelmet;
    engine::Ref<engine::GameObject> currentRaft;

    void fields(engine::FieldVisitor& v) override;
};

// The runner's and the menu stage's model: one body per character, one skin per theme,
// the board and raft mounts and the power-up meshes.
class CharacterModelNew : public CharacterModelBase {
    ENGINE_COMPONENT(CharacterModelNew)

    // Whether the runner's super shoes are on, answered by the super-shoes power-up
    // (subsystem 3) once it exists; unset they are off.
    inline static std::function<bool()> superShoesActive;
    // The template of the board the profile has equipped, answered by the board preview
    // factory (subsystem 5) once it exists; unset there is none.
    inline static std::function<engine::TemplateRef()> equippedHelmet;

    void awake() override;

    engine::GameObject* BoneRightHand() const { return rightHand.get(); }
    engine::GameObject* BoneHead() const { return headJoint.get(); }
    engine::GameObject* BoneFoot() const { return footJoint.get(); }
    engine::GameObject* BoneHelmet() const;

    void ChangeCharacterOfPlayByPlayerInfo();
    void ChangeCharacterModel(const std::string& name, int themeIndex);
    void SetRaft(engine::GameObject* raft);
    void RemoveRaft();
    engine::GameObject* AddHelmetModel();
    engine::GameObject* SetNewHelmet(engine::GameObject& root, const engine::TemplateRef& prefab,
                                     const std::string& name);
    void DeleteHelmModels();
    void AddModuleHelmetModel(const engine::TemplateRef& prefab, bool isMenu, engine::GameObject& parent);
    void AddModuleHelmetMenuFX(const engine::TemplateRef& prefab, engine::GameObject& parent);
    void HideAllPowerups();
    void HideBlobShadow();
    engine::GameObject* GetHelmetRoot() const { return helmetRoot.get(); }
    engine::Animation* GetAnimation();
    void StopTryAnimations();
    // The menu clips of the body shown (breathing and idles, or the high-score cheer); a
    // body without a clip sequencer, as the runner's, stays as it is.
    void StartIdleAnimations();
    void StopIdleAnimations();
    void StartHighScoreAnimations();
    void ShowFlypack(bool show);
    // The shoes hang on the legs from an object of their own, which the super shoes also
    // switch on and off; showing them shows both.
    void ShowSuperShoes(bool show);
    void ShowCoinMagnet(bool show);
    void ShowHelmetMount(bool show);

private:
    AvatarAnimationsNew* currentAvatarAnimations();
};
