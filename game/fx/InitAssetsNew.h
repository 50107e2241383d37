#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CameraCullingNew;

// A scene's theme: copies of the shared theme materials (the gold glow, the chest box and
// a list of per-object materials) that can be recoloured for this scene without touching
// the assets, swapped into renderers on request. The gold glow is one copy for the whole
// scene; the dynamic materials get a fresh copy for every renderer, so each coin or chest
// preview can be changed on its own.
class InitAssetsNew : public engine::Component {
    ENGINE_COMPONENT(InitAssetsNew)

    // The scene's theme; logs an error and gives none when the scene has none.
    static InitAssetsNew* Instance();

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    void NotifyInitMaterials(const std::vector<engine::Renderer*>& renderers);
    // Swaps in the clones and cuts the chest at its height: cr is the chest's rectangle
    // (x, y, z, w = its height in the same units as y), activeHeight the height of the view.
    void SetChestBox(const std::vector<engine::Renderer*>& renderers, glm::vec4 cr, float activeHeight);
    std::shared_ptr<engine::Material> CloneMaterial(const std::shared_ptr<engine::Material>& m) const;
    static std::shared_ptr<engine::Material> CloneDynmaicMaterial(const engine::Material& m);
    // Colours a gold glow material and culls the transparent effects where the glow has
    // faded out (finding the camera's culling component when it is not set).
    static void ColourGlow(engine::Material* glow, const engine::Color& color, float falloff,
                           engine::Ref<CameraCullingNew>& culling);

    // Authored as material resource names.
    engine::Ref<CameraCullingNew> cameraCulling;
    engine::Color fogGradientTop{0.55f, 0.75f, 1, 1};
    engine::Color fogGradientBottom{0.8f, 0.9f, 1, 1};
    engine::Color fogSilhouetteColor{0.5f, 0.6f, 0.7f, 1};
    float fogGradientOffset = 0;
    std::string chestBox;
    std::vector<std::string> dynamicMaterials;
    std::string glowGold;
    float glowGoldFalloff = 200;
    engine::Color glowGoldColor{1, 0.85f, 0.3f, 1};

    const std::map<const engine::Material*, std::shared_ptr<engine::Material>>&
    original2CloneMaterials() const {
        return original2Clone_;
    }
    bool IsDynamic(const engine::Material* m) const { return dynamicSet_.count(m) != 0; }

private:
    void mapDynamic(const std::shared_ptr<engine::Material>& m);
    void mapOnce(const std::shared_ptr<engine::Material>& m);

    std::map<const engine::Material*, std::shared_ptr<engine::Material>> original2Clone_;
    std::set<const engine::Material*> dynamicSet_;
    // The originals stay alive as long as their clones are keyed by them.
    std::vector<std::shared_ptr<engine::Material>> originals_;
};
