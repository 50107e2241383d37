#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "game/core/HelmetsNew.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class Transform;
} // namespace engine
class CharacterModelNew;
class HelmetManagerNew;

// How one board model is shown in the menus: matched to a table row by its model name.
struct HelmetModelMenuData {
    std::string name;
    glm::vec3 eulerAngles{0};
    float menuYPos = 0;
    std::string hangtimeClip;
    std::string runClip;
    engine::TemplateRef helmetPrefab;
    engine::TemplateRef helmetPrefabInScroll;
    void fields(engine::FieldVisitor& v);
};

struct HelmetSelection {
    HelmetsBase::HelmType helmType = HelmetsBase::HelmType::normal;
    engine::TemplateRef helmetPrefab;
    void fields(engine::FieldVisitor& v);
};

class HelmetModelPreviewFactoryBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    std::vector<HelmetModelMenuData> helmets;
    std::vector<HelmetSelection> HelmetSelector;
    std::map<HelmetsBase::HelmType, engine::TemplateRef> helmetThatMatchHelmType;
    std::map<std::string, HelmetModelMenuData> name2setup;
    // Tuning of the ridden board, handed to the run when the factory wakes.
    float RemoveObstaclesDistance = 250;
    float pullSpeed = 200;
    float WaitForParticlesDelay = 0;
    float cooldownDistance = 50;
    float slowDownToScale = 0.3f;
    float slowMotionDistance = 90;
    engine::Ref<CharacterModelNew> characterModel;
    HelmetManagerNew* helmetManager = nullptr;
};

// The menu scene's board catalogue: the board templates by kind for the run, the menu
// presentation of every model, and the ridden board's tuning.
class HelmetModelPreviewFactoryNew : public HelmetModelPreviewFactoryBase {
    ENGINE_COMPONENT(HelmetModelPreviewFactoryNew)
    using HelmType = HelmetsBase::HelmType;

    void awake() override;
    void onDestroy() override;

    // The scene's factory, found on first use; null when the scene has none.
    static HelmetModelPreviewFactoryNew* Instance();
    static void ResetForTests();

    engine::TemplateRef GetHelmet() const;
    std::optional<HelmetSelection> GetHelmetSelection(int index) const;
    std::optional<HelmetSelection> GetHelmetSelection(HelmType type) const;
    HelmType GetCurrentEquippedHelmet() const;
    // Puts the kind's board in `holder` (the character's board mount) and, when asked,
    // makes the character's animation hop onto it.
    void ChangeHelmet(HelmType type, engine::GameObject* holder, engine::Animation* animation,
                      bool updateAnimation);
    engine::GameObject* GetHelmetModelForScroll(const std::string& modelName, HelmType type) const;
    glm::quat GetHelmetDefaultRotation(const std::string& modelName) const;
    static engine::GameObject* AddCustomModel(const engine::TemplateRef& prefab, engine::Transform& parent);

    // Makes the kind the player's board, for the profile and for the run's ride.
    static void Equip(HelmType type);
    // Names the equipped board's template to the run's ride.
    void HandBoardToRun() const;
    // False when a kind is listed twice (the maps then stay as far as they were built).
    bool BuildMaps();

private:
    void HandTuningToRun() const;
    static void StartBoardAnimation(engine::Animation& animation, const HelmetModelMenuData& setup);
    const HelmetModelMenuData* SetupOf(const std::string& modelName) const;
};
