/*
 * Builds clones of the theme's materials and swaps them into renderers. awake registers the first
 * instance in slot() and fills the map from original to clone; start then colours the gold glow.
 * NotifyInitMaterials and SetChestBox replace materials found in that map, so they depend on awake
 * having run. CloneMaterial decides what a renderer gets: the stored clone for an ordinary
 * material, a new copy for a dynamic one.
 */
#include "game/fx/InitAssetsNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "game/fx/ShadersNew.h"
#include "game/run/CameraCullingNew.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(InitAssetsNew);

namespace {
engine::Ref<InitAssetsNew>& slot() {
    static engine::Ref<InitAssetsNew> s;
    return s;
}

// An empty name gives null, which the mapping methods ignore.
std::shared_ptr<engine::Material> findMaterial(const std::string& name) {
    return name.empty() ? nullptr : engine::Material::find(name);
}
} // namespace

InitAssetsNew* InitAssetsNew::Instance() {
    // The search lets callers find the theme before its awake has registered it; the result is
    // kept for later calls.
    if (!slot() && engine::Engine::hasCurrent()) {
        if (auto* found = engine::Engine::current().findObjectOfType<InitAssetsNew>()) {
            slot() = engine::Ref<InitAssetsNew>(found);
        }
    }
    if (!slot()) {
        engine::Log::error("Could not find ThemeAssets instance.");
    }
    return slot().get();
}

void InitAssetsNew::fields(engine::FieldVisitor& v) {
    v("cameraCulling", cameraCulling);
    v("fogGradientTop", fogGradientTop);
    v("fogGradientBottom", fogGradientBottom);
    v("fogSilhouetteColor", fogSilhouetteColor);
    v("fogGradientOffset", fogGradientOffset);
    v("chestBox", chestBox);
    v("dynamicMaterials", dynamicMaterials);
    v("glowGold", glowGold);
    v("glowGoldFalloff", glowGoldFalloff);
    v("glowGoldColor", glowGoldColor);
}

void InitAssetsNew::awake() {
    // With the cities loaded side by side the first theme serves them all.
    if (!slot()) {
        slot() = engine::Ref<InitAssetsNew>(this);
    }
    if (!cameraCulling) {
        cameraCulling =
            engine::Ref<CameraCullingNew>(engine::Engine::current().findObjectOfType<CameraCullingNew>());
    }
    for (const auto& name : dynamicMaterials) {
        mapDynamic(findMaterial(name));
    }
    // Mapped without the dynamic mark, so renderers share one clone and start can recolour it for
    // all of them. If the name is also in dynamicMaterials, the mark set above still applies.
    mapOnce(findMaterial(glowGold));
    mapDynamic(findMaterial(chestBox));
    engine::Shader::setGlobalFloat(ShadersNew::Instance().Factor, 1);
}

void InitAssetsNew::start() {
    if (auto* camera = engine::Camera::main()) {
        camera->backgroundColor = fogGradientBottom;
    }
    auto original = findMaterial(glowGold);
    // The map is keyed by address, so this finds the clone only if the lookup returns the same
    // object that awake mapped.
    auto clone = original ? CloneMaterial(original) : nullptr;
    ColourGlow(clone.get(), glowGoldColor, glowGoldFalloff, cameraCulling);
    // The theme has swapped in its clones; the assets the previous city left are freed.
    engine::Resources::unloadUnusedAssets();
}

void InitAssetsNew::ColourGlow(engine::Material* glow, const engine::Color& color, float falloff,
                               engine::Ref<CameraCullingNew>& culling) {
    if (glow) {
        glow->setColor(ShadersNew::Instance().MainColor, color);
        glow->setFloat(ShadersNew::Instance().Falloff, falloff);
    }
    // The culling distance is set even without a glow material. `culling` is a reference, so a
    // component found here is stored in the caller's field.
    if (!culling) {
        culling =
            engine::Ref<CameraCullingNew>(engine::Engine::current().findObjectOfType<CameraCullingNew>());
    }
    if (auto* c = culling.get()) {
        c->TransparentFXCullingDistance(falloff);
    }
}

void InitAssetsNew::onDestroy() {
    // Only the registered theme clears the slot; another city's theme can go away without
    // unregistering it.
    if (slot().get() == this) {
        slot().reset();
    }
}

void InitAssetsNew::mapOnce(const std::shared_ptr<engine::Material>& m) {
    // Keeps the first clone, so renderers already holding it stay in step with later lookups.
    if (!m || original2Clone_.count(m.get())) {
        return;
    }
    originals_.push_back(m);
    original2Clone_[m.get()] = std::make_shared<engine::Material>(*m);
}

void InitAssetsNew::mapDynamic(const std::shared_ptr<engine::Material>& m) {
    if (!m) {
        return;
    }
    // Marked even if already mapped. The map entry then only shows that the material is known,
    // since CloneMaterial makes a new copy instead of returning the stored one.
    dynamicSet_.insert(m.get());
    mapOnce(m);
}

std::shared_ptr<engine::Material> InitAssetsNew::CloneDynmaicMaterial(const engine::Material& m) {
    auto copy = std::make_shared<engine::Material>(m);
    copy->name = "clone_" + m.name;
    return copy;
}

std::shared_ptr<engine::Material>
InitAssetsNew::CloneMaterial(const std::shared_ptr<engine::Material>& m) const {
    if (!m) {
        return nullptr;
    }
    if (IsDynamic(m.get())) {
        return CloneDynmaicMaterial(*m);
    }
    auto it = original2Clone_.find(m.get());
    return it == original2Clone_.end() ? nullptr : it->second;
}

void InitAssetsNew::NotifyInitMaterials(const std::vector<engine::Renderer*>& renderers) {
    for (engine::Renderer* r : renderers) {
        if (!r) {
            continue;
        }
        std::vector<std::shared_ptr<engine::Material>> list = r->sharedMaterials();
        for (auto& m : list) {
            // CloneMaterial returns null for an unmapped ordinary material, so without this test
            // such slots would be emptied. The clones are not keys themselves, so a second call
            // leaves them in place.
            if (m && original2Clone_.count(m.get())) {
                m = CloneMaterial(m);
            }
        }
        r->setSharedMaterials(std::move(list));
    }
}

void InitAssetsNew::SetChestBox(const std::vector<engine::Renderer*>& renderers, glm::vec4 cr,
                                float activeHeight) {
    // The height is the divisor below; zero or a non-finite value would put unusable cut positions
    // in the material.
    if (!std::isfinite(activeHeight) || activeHeight == 0) {
        engine::Log::warning("SetChestBox: the view has no height; the chest is left uncut");
        return;
    }
    const auto& ids = ShadersNew::Instance();
    for (engine::Renderer* r : renderers) {
        if (!r) {
            continue;
        }
        std::shared_ptr<engine::Material> m = r->sharedMaterial();
        // The swap comes before the writes so that a mapped original keeps its own values.
        if (m && original2Clone_.count(m.get())) {
            m = CloneMaterial(m);
        }
        if (!m) {
            continue;
        }
        // These are y plus and minus half of w, measured in half view heights. With y = 100, w =
        // 50 and a height of 1000, the upper cut is 250 / 1000 = 0.25 and the lower 150 / 1000 =
        // 0.15.
        m->setFloat(ids.ClipUp, (cr.w + 2 * cr.y) / activeHeight);
        m->setFloat(ids.ClipDown, (2 * cr.y - cr.w) / activeHeight);
        r->setSharedMaterial(m);
    }
}
