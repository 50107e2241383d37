/*
 * Keeps the registry of enabled renderers, their materials and their visible state. Enabling a
 * renderer lists it and, if it has a mesh, puts it in the CullGrid and watches its transform;
 * disabling or destroying it undoes this. Materials are resolved from their names on first use and
 * copied per renderer only when one is asked for through material() or materials(), or when a tint
 * is set. The render system reports visibility through setVisibleThisFrame, which messages the
 * object only on a change.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CullGrid.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

std::vector<Renderer*>& activeList() {
    static std::vector<Renderer*> list;
    return list;
}

std::uint64_t& activeListVersion() {
    static std::uint64_t version = 0;
    return version;
}

} // namespace

Renderer::~Renderer() {
    // A renderer destroyed without onDisable (engine torn down abruptly) must not
    // stay in the list.
    removeFromActive();
}

// Lists of renderers keep each one's place in it, and fill a gap with the last one.
bool Renderer::unlist(std::vector<Renderer*>& list, std::size_t Renderer::*slot) {
    const std::size_t at = this->*slot;
    this->*slot = kNoSlot;
    if (at >= list.size() || list[at] != this) {
        return false;
    }
    list[at] = list.back();
    list[at]->*slot = at;
    list.pop_back();
    return true;
}

void Renderer::removeFromActive() {
    // The version moves only when something was really removed, so the destructor running after
    // onDisable does not count twice.
    if (unlist(activeList(), &Renderer::activeSlot_)) {
        ++activeListVersion();
    }
    removeFromVisible();
    CullGrid::instance().remove(*this);
    // The transform is touched only while still observed, so a destructor that runs after
    // onDisable does not reach for it.
    if (observing_) {
        observing_ = false;
        transform().removeObserver(*this);
    }
}

std::vector<Renderer*>& Renderer::visibleList() {
    static std::vector<Renderer*> list;
    return list;
}

void Renderer::removeFromVisible() {
    unlist(visibleList(), &Renderer::visibleSlot_);
}

void Renderer::transformChanged() {
    // Only notes the change; the grid works out new bounds later.
    CullGrid::instance().noteChanged(*this);
}

int Renderer::layer() const {
    return gameObject().layer();
}

void Renderer::fields(FieldVisitor& v) {
    v("material", materialName);
    v("materials", materialNames);
    v("color", color);
    v("sortingOrder", sortingOrder);
}

void Renderer::resolveMaterials() const {
    if (resolved_) {
        return;
    }
    // Names and tint are read once. Changing materialName, materialNames or color after this has
    // no effect on the materials.
    resolved_ = true;
    // The list wins over the single name, and with neither set the renderer uses "Lit".
    std::vector<std::string> names = materialNames;
    if (names.empty()) {
        names.push_back(materialName.empty() ? std::string("Lit") : materialName);
    }
    for (const auto& n : names) {
        auto m = Material::find(n);
        // An unknown name still fills its slot, so later materials keep their positions.
        materials_.push_back(m ? m : Material::defaultLit());
    }
    instanced_.assign(materials_.size(), false);
    if (color != Color::white()) {
        for (std::size_t i = 0; i < materials_.size(); ++i) {
            if (materials_[i]) {
                // The copy has to come first, or the tint would colour every renderer sharing the
                // material. Tint and colour multiply: 0.5 times 0.5 gives 0.25.
                instanceSlot(i);
                materials_[i]->setColor(materials_[i]->color() * color);
            }
        }
    }
}

void Renderer::instanceSlot(std::size_t slot) const {
    // A slot is copied once; later calls keep the same instance, along with the changes made to
    // it. Empty slots stay empty.
    if (slot < materials_.size() && !instanced_[slot] && materials_[slot]) {
        auto copy = std::make_shared<Material>(*materials_[slot]);
        copy->name = materials_[slot]->name + " (Instance)";
        materials_[slot] = std::move(copy);
        instanced_[slot] = true;
    }
}

const std::vector<std::shared_ptr<Material>>& Renderer::sharedMaterials() const {
    resolveMaterials();
    return materials_;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    resolveMaterials();
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    // Resolved first, so that the other slots are filled and a later resolve cannot overwrite this
    // assignment.
    resolveMaterials();
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        instanced_.push_back(false);
    } else {
        materials_.front() = std::move(m);
        // The new material is shared, so the next material() call must make a fresh copy.
        instanced_.front() = false;
    }
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    // Marked as resolved so that the names and the tint are not applied over the given list.
    resolved_ = true;
    materials_ = std::move(list);
    instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    resolveMaterials();
    instanceSlot(0);
    return materials_.empty() ? nullptr : materials_.front();
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    resolveMaterials();
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        instanceSlot(i);
    }
    return materials_;
}

void Renderer::onEnable() {
    if (activeSlot_ == kNoSlot) {
        activeSlot_ = activeList().size();
        activeList().push_back(this);
        ++activeListVersion();
        // Other kinds of renderer are listed as active but stay out of the grid.
        if (asMeshRenderer()) {
            CullGrid::instance().add(*this, static_cast<MeshRenderer&>(*this));
            observing_ = true;
            transform().addObserver(*this);
        }
    }
}

void Renderer::onDisable() {
    removeFromActive();
    if (visible_) {
        // Cleared before the message, so that handlers already find the renderer invisible.
        visible_ = false;
        gameObject().sendBecameInvisible();
    }
}

const std::vector<Renderer*>& Renderer::active() {
    return activeList();
}

std::uint64_t Renderer::activeVersion() {
    return activeListVersion();
}

void Renderer::setVisibleThisFrame(bool seen) {
    if (seen == visible_) {
        return;
    }
    // Flag and list are settled before the messages below, whose handlers may disable or destroy
    // this renderer. Nothing here uses it after them.
    visible_ = seen;
    if (seen) {
        visibleSlot_ = visibleList().size();
        visibleList().push_back(this);
    } else {
        removeFromVisible();
    }
    if (seen) {
        gameObject().sendBecameVisible();
    } else {
        gameObject().sendBecameInvisible();
    }
}

} // namespace engine
