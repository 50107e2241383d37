/*
 * Draws chosen layers of the scene over the finished picture, at one world unit per pixel. While
 * enabled it is registered with the render system as an overlay; a draw request then rebuilds its
 * one-view frame and hands that to the back end. Rebuilding gathers visible renderers and
 * particles, sorts them, copies the scene's lighting and sets up the camera matrices. If nothing
 * is visible, no view is drawn and the depth buffer is left alone.
 */
#include "engine/render/InterfaceSceneCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ENGINE_REGISTER_COMPONENT(InterfaceSceneCamera);

namespace {

// The queue passed in already includes the renderer's sorting order, so that can move an item
// across the limit: 2450 + 60 = 2510 counts as transparent.
bool isTransparentQueue(int queue) {
    return queue > 2500;
}

} // namespace

void InterfaceSceneCamera::fields(FieldVisitor& v) {
    v("cullingMask", cullingMask);
    v("depthRange", depthRange);
    v("order", order);
}

void InterfaceSceneCamera::onEnable() {
    // registered_ is both the guard against adding the overlay twice and the system to remove it
    // from later.
    if (registered_ || !Engine::hasCurrent()) {
        return;
    }
    // Headless there is nothing to draw into.
    if (RenderSystem* render = Engine::current().system<RenderSystem>(); render && render->drawsFrames()) {
        render->addOverlay(*this);
        registered_ = render;
    }
}

void InterfaceSceneCamera::onDisable() {
    if (registered_) {
        registered_->removeOverlay(*this);
        registered_ = nullptr;
    }
}

InterfaceSceneCamera::~InterfaceSceneCamera() {
    // The render system was given a reference to this object, so it must be withdrawn before the
    // object goes. After an earlier disable this does nothing.
    onDisable();
}

// Bit n of the mask stands for layer n: a mask of 32 shows layer 5 alone. The range check comes
// first because shifting by a negative or too large count is undefined.
bool InterfaceSceneCamera::seesLayer(int layer) const {
    if (layer < 0 || layer >= Layers::kCount) {
        return false;
    }
    return (static_cast<std::uint64_t>(cullingMask) >> layer) & 1u;
}

void InterfaceSceneCamera::drawOverlayWithViews(int width, int height, OverlayViewDrawer& views) {
    if (prepare(width, height)) {
        views.drawOverlayView(frame_, 0);
    }
}

void InterfaceSceneCamera::prepareLighting() {
    // The scene's light and ambient, as the render system worked them out for this frame.
    if (registered_) {
        const FrameData& scene = registered_->lastFrame();
        frame_.lightDirection = scene.lightDirection;
        frame_.lightColor = scene.lightColor;
        frame_.ambient = scene.ambient;
    }
    // The city's fog is for the city far away, not for a model standing in a popup.
    frame_.fog = false;
}

bool InterfaceSceneCamera::prepare(int width, int height) {
    // Reset first, so that an early return leaves a frame with no views.
    frame_.viewCount = 0;
    if (cullingMask == 0 || width <= 0 || height <= 0 || !isActiveAndEnabled()) {
        return false;
    }
    frame_.width = width;
    frame_.height = height;
    frame_.time = Engine::hasCurrent() ? Engine::current().time().time : 0;
    // The view is created once and its lists are cleared on later calls, which lets them keep
    // their memory.
    if (frame_.views.empty()) {
        frame_.views.resize(1);
    }
    FrameData::View& view = frame_.views[0];
    view.opaque.clear();
    view.transparent.clear();
    view.particles.clear();
    view.effects.clear();
    const Transform& t = transform();
    const glm::vec3 forward = t.forward();
    gatherRenderers(view, forward);
    gatherParticles(view, forward);
    if (view.opaque.empty() && view.transparent.empty() && view.particles.empty()) {
        return false;
    }
    prepareLighting();
    // Built from rotation and position alone, so the object's scale does not change the size of
    // the picture.
    glm::mat4 pose = glm::mat4_cast(t.rotation());
    pose[3] = glm::vec4(t.position(), 1);
    view.view = glm::inverse(pose);
    // Half extents put the camera in the middle: at width 800, x runs from -400 to 400, and a
    // point 100 units to the right lands on pixel 500.
    const float w = static_cast<float>(width) * 0.5f, h = static_cast<float>(height) * 0.5f;
    const float reach = std::max(depthRange, 1.0f);
    // The depth range reaches both ways, so models behind the camera's position are drawn too. The
    // minimum of 1 keeps the range from collapsing to zero, which would divide by zero.
    view.projection = glm::orthoLH_NO(-w, w, -h, h, -reach, reach);
    view.position = t.position();
    view.right = t.right();
    view.up = t.up();
    view.viewport = glm::ivec4(0, 0, width, height);
    // The picture under it stays; only the scene's depth goes, so the models are not hidden
    // behind the city.
    view.clear = ClearFlags::Depth;
    frame_.viewCount = 1;
    return true;
}

void InterfaceSceneCamera::gatherRenderers(FrameData::View& view, const glm::vec3& forward) {
    const glm::vec3 from = transform().position();
    for (Renderer* renderer : Renderer::active()) {
        if (!seesLayer(renderer->layer())) {
            continue;
        }
        const MeshRenderer* meshRenderer = renderer->asMeshRenderer();
        const Mesh* mesh = meshRenderer ? meshRenderer->mesh().get() : nullptr;
        if (!mesh) {
            continue;
        }
        const glm::mat4& model = renderer->transform().localToWorld();
        // Signed distance of the object's origin along the view direction; column 3 of the matrix
        // holds its position.
        const float depth = glm::dot(glm::vec3(model[3]) - from, forward);
        for (const auto& material : renderer->sharedMaterials()) {
            if (!material || !material->shader()) {
                continue;
            }
            // One item for each usable material, all with the same mesh. Items hold bare pointers,
            // so the lists are gathered afresh for each draw.
            FrameData::Item item{mesh, material.get(), model,
                                 material->renderQueue() + renderer->sortingOrder, depth};
            (isTransparentQueue(item.queue) ? view.transparent : view.opaque).push_back(item);
        }
    }
    // Within a queue, equal materials end up side by side, which lets the back end join items of
    // the same mesh and material into one instanced draw.
    std::stable_sort(view.opaque.begin(), view.opaque.end(), [](const auto& a, const auto& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.material < b.material;
    });
    // Blending needs the far items first: at equal queue, depth 20 is drawn before depth 5.
    std::stable_sort(view.transparent.begin(), view.transparent.end(), [](const auto& a, const auto& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.depth > b.depth;
    });
}

void InterfaceSceneCamera::gatherParticles(FrameData::View& view, const glm::vec3& forward) {
    const glm::vec3 from = transform().position();
    for (ParticleSystem* ps : ParticleSystem::active()) {
        if (ps->particleCount() == 0 || !seesLayer(ps->gameObject().layer())) {
            continue;
        }
        auto material = ps->material();
        if (!material || !material->shader()) {
            continue;
        }
        const float depth = glm::dot(ps->transform().position() - from, forward);
        view.particles.push_back(
            {ps, material.get(), ps->simulationToWorld(), material->renderQueue(), depth});
    }
    // Particles go far to near by depth alone; the queue stored with them plays no part in this
    // order.
    std::stable_sort(view.particles.begin(), view.particles.end(),
                     [](const auto& a, const auto& b) { return a.depth > b.depth; });
}

} // namespace engine
