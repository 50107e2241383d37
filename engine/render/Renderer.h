#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TransformObserver.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Material;

// Base of the things the render system draws. Keeps the renderer's materials: the
// shared ones as assigned, and per-renderer instances made on first write access
// through material() / materials(). Tracks whether any camera saw it last frame
// and tells the object's components when that changes.
class MeshRenderer;

class Renderer : public Component, private TransformObserver {
public:
    Renderer() = default;
    ~Renderer() override;

    // The layer is the object's.
    int layer() const;
    virtual Bounds worldBounds() const = 0;
    // The mesh renderer behind this renderer, or none: asked for every renderer in every
    // view, so it is a virtual call rather than a cast.
    virtual const MeshRenderer* asMeshRenderer() const { return nullptr; }

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const;
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    // This renderer's own copy of its first material (made on first call); changes to
    // it touch no other renderer.
    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }
    std::vector<std::shared_ptr<Material>> materials();

    bool isVisible() const { return visible_; }

    // Names of material resources as the scene lists them ("material" / "materials"),
    // and a tint that gives this renderer its own copy of the material when not white.
    std::string materialName;
    std::vector<std::string> materialNames;
    Color color = Color::white();
    int sortingOrder = 0;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    // Enabled renderers on active objects, for the render system.
    static const std::vector<Renderer*>& active();
    // Changes whenever a renderer joins or leaves that list.
    static std::uint64_t activeVersion();
    // Called by the render system: a camera drew it in frame `frame`; then, once per
    // frame, whether any did.
    void markSeen(std::uint64_t frame) { seenFrame_ = frame; }
    bool seenIn(std::uint64_t frame) const { return seenFrame_ == frame; }
    void setVisibleThisFrame(bool seen);

private:
    friend class CullGrid;
    friend class RenderSystem;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    void resolveMaterials() const;
    void removeFromActive();
    void removeFromVisible();
    bool unlist(std::vector<Renderer*>& list, std::size_t Renderer::*slot);
    void transformChanged() override;
    // The renderers whose visible flag is set, so that the render system finds the ones
    // no camera saw any more without reading every renderer.
    static std::vector<Renderer*>& visibleList();
    void instanceSlot(std::size_t slot) const;

    mutable std::vector<std::shared_ptr<Material>> materials_;
    mutable std::vector<bool> instanced_;
    std::size_t activeSlot_ = kNoSlot;
    std::size_t visibleSlot_ = kNoSlot;
    std::uint32_t cullEntry_ = static_cast<std::uint32_t>(-1);
    mutable bool resolved_ = false;
    bool observing_ = false;
    // Last, so that they share a cache line with a mesh renderer's name: a view reads
    // them together for every renderer it keeps.
    bool visible_ = false;
    std::uint64_t seenFrame_ = 0;
};

} // namespace engine
