/*
 * Turns the scene into one FrameData per frame and passes it to a back end to draw. Each frame
 * runs in a fixed order: skinned meshes are posed, lighting and one view per enabled camera are
 * filled in, the back end draws, and then renderers learn whether they became visible or
 * invisible. A view gets its renderers by walking the CullGrid and testing frustum, layer and
 * distance, and the survivors are split by material into sorted item lists. The frame counter ties
 * culling to visibility: a renderer stamped with the current number was seen by some camera this
 * frame.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/CullGrid.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The six planes of a view-projection matrix, each as (normal, distance) with the
// normal pointing inwards.
struct Frustum {
    // Left, right, bottom, top, near, far. They are not normalised, which is enough for a sign
    // test but would give wrong distances.
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        // glm indexes a matrix as m[column][row], so each row has to be gathered across the four
        // columns.
        glm::vec4 rows[4] = {
            glm::vec4(m[0][0], m[1][0], m[2][0], m[3][0]), glm::vec4(m[0][1], m[1][1], m[2][1], m[3][1]),
            glm::vec4(m[0][2], m[1][2], m[2][2], m[3][2]), glm::vec4(m[0][3], m[1][3], m[2][3], m[3][3])};
        // A point is inside the clip volume when -w <= x <= w, and likewise for y and z. With x =
        // row0 * p and w = row3 * p this becomes (row3 + row0) * p >= 0 and (row3 - row0) * p >=
        // 0, which gives two planes for each axis.
        for (int i = 0; i < 3; ++i) {
            planes[i * 2] = rows[3] + rows[i];
            planes[i * 2 + 1] = rows[3] - rows[i];
        }
    }
    bool intersects(const Bounds& b) const {
        for (const auto& p : planes) {
            glm::vec3 n(p);
            // The reach of the box along the plane normal. With plane (1, 0, 0, 1), centre x = -3
            // and extent 1 the sum is -3 + 1 + 1 = -1, so the whole box lies outside; with centre
            // x = -1.5 it is 0.5 and the box still pokes in.
            float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + r < 0) {
                return false;
            }
        }
        // A large box near a corner of the frustum can get here without touching it. The test may
        // keep too much, but it does not drop a box that is inside.
        return true;
    }
};

bool hasRenderSettings(const nlohmann::ordered_json& s) {
    return s.is_object() && (s.contains("ambient") || s.contains("fog") || s.contains("sky"));
}

bool isTransparentQueue(int queue) {
    // 2500 itself still counts as opaque. Callers pass the queue with the sorting order added, so
    // a material at 2500 on a renderer with sortingOrder 1 is drawn as transparent.
    return queue > 2500;
}

float nearestDistance(const glm::vec3& from, const Bounds& b) {
    // Clamping the point into the box gives the nearest point of the box, so the distance is 0
    // when the point is inside.
    return glm::length(glm::clamp(from, b.min(), b.max()) - from);
}

// The layers a camera sees and how far it draws each, read once a view rather than for
// every renderer.
struct LayerReach {
    // One bit for each layer, so Layers::kCount must not go above 64.
    std::uint64_t seen = 0;
    float distance[Layers::kCount] = {};
    // The furthest any layer the camera sees is drawn: nothing beyond it in every direction
    // can be drawn.
    float furthest = 0;

    explicit LayerReach(const Camera& camera) {
        for (int layer = 0; layer < Layers::kCount; ++layer) {
            if (camera.seesLayer(layer)) {
                seen |= std::uint64_t{1} << layer;
                distance[layer] = camera.layerCullDistance(layer);
                furthest = std::max(furthest, distance[layer]);
            }
        }
    }
    // The range is checked before the shift, because shifting by a negative or too large amount is
    // undefined.
    bool sees(int layer) const { return layer >= 0 && layer < Layers::kCount && ((seen >> layer) & 1u); }
};

} // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    // A null back end is replaced, so the other methods can use backend_ without testing it.
    if (!backend_) {
        backend_ = std::make_unique<NullRenderBackend>();
    }
}

RenderSystem::~RenderSystem() {
    // The engine may have been destroyed first, so connected_ is used only after comparing it with
    // the current engine.
    if (connected_ && Engine::hasCurrent() && &Engine::current() == connected_) {
        connected_->sceneLoaded.unsubscribe(sceneLoadedHandle_);
    }
}

std::unique_ptr<RenderSystem> RenderSystem::createNull() {
    return std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>());
}

std::unique_ptr<RenderSystem> RenderSystem::createWindow(const WindowOptions& options, std::string* error) {
    auto backend = GlRenderBackend::create(options, error);
    if (!backend) {
        return nullptr;
    }
    return std::make_unique<RenderSystem>(std::move(backend));
}

SDL_Window* RenderSystem::window() const {
    if (auto* gl = dynamic_cast<GlRenderBackend*>(backend_.get())) {
        return gl->window();
    }
    return nullptr;
}

void RenderSystem::connect(Engine& engine) {
    // A second subscription to the same engine would apply each scene's settings twice.
    if (connected_ == &engine) {
        return;
    }
    connected_ = &engine;
    sceneLoadedHandle_ = engine.sceneLoaded.subscribe([](Scene& scene) {
        if (hasRenderSettings(scene.settings())) {
            RenderSettings::apply(scene.settings());
        }
    });
    // Scenes loaded before this system saw the engine: the active one's settings,
    // else the latest loaded scene that has any.
    const Scene* source =
        hasRenderSettings(engine.activeScene().settings()) ? &engine.activeScene() : nullptr;
    auto loaded = engine.scenes();
    for (auto it = loaded.rbegin(); it != loaded.rend() && !source; ++it) {
        if (hasRenderSettings((*it)->settings())) {
            source = *it;
        }
    }
    if (source) {
        RenderSettings::apply(source->settings());
    }
}

void RenderSystem::addOverlay(RenderOverlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) != overlays_.end()) {
        return;
    }
    // upper_bound places the overlay after those of equal order, so ties draw in the order they
    // were added: with orders 0, 10, 20, a new 10 goes just before the 20. The order is read only
    // here; an overlay whose order changes has to be removed and added again.
    auto at = std::upper_bound(
        overlays_.begin(), overlays_.end(), &overlay,
        [](RenderOverlay* a, RenderOverlay* b) { return a->overlayOrder() < b->overlayOrder(); });
    overlays_.insert(at, &overlay);
}

void RenderSystem::removeOverlay(RenderOverlay& overlay) {
    std::erase(overlays_, &overlay);
}

void RenderSystem::render(Engine& engine) {
    // A system that nobody connected follows the first engine it is asked to draw.
    if (!connected_) {
        connect(engine);
    }
    // Counted before any culling. The first frame is therefore 1, and a renderer that was never
    // seen, whose stamp is still 0, does not match it.
    ++frames_;
    // Posed before culling, so that views see this frame's skinned bounds.
    SkinnedMeshRenderer::SkinActive();
    prepareFrame(engine);
    backend_->drawFrame(frame_, overlays_);
    // Must come after the draw: the callbacks can disable or destroy renderers, while the frame's
    // items hold raw mesh and material pointers.
    updateVisibility();
}

void RenderSystem::prepareLighting(Engine& engine) {
    frame_.time = engine.time().time;
    if (Light* light = Light::main()) {
        frame_.lightDirection = light->transform().forward();
        frame_.lightColor = light->color * light->intensity;
    } else {
        // Without a main light the colour is black, and the direction is still a valid unit
        // vector.
        frame_.lightDirection = {0, -1, 0};
        frame_.lightColor = Color::black();
    }
    frame_.ambient = RenderSettings::ambientLight;
    frame_.fog = RenderSettings::fog;
    frame_.fogMode = RenderSettings::fogMode;
    frame_.fogColor = RenderSettings::fogColor;
    frame_.fogStart = RenderSettings::fogStartDistance;
    frame_.fogEnd = RenderSettings::fogEndDistance;
    frame_.fogDensity = RenderSettings::fogDensity;
    frame_.skyMode = RenderSettings::skyMode;
    frame_.skyColor = RenderSettings::skyColor;
    frame_.skyTop = RenderSettings::skyTop;
    frame_.skyHorizon = RenderSettings::skyHorizon;
    frame_.skyBottom = RenderSettings::skyBottom;
}

void RenderSystem::prepareFrame(Engine& engine) {
    // Kept at 1 or more, so that a screen of size 0 does not produce an empty frame size.
    frame_.width = std::max(1, Screen::width());
    frame_.height = std::max(1, Screen::height());
    prepareLighting(engine);
    auto cameras = Camera::allCameras();
    // The list of views only grows, so that their item vectors keep their memory between frames.
    // Only the first viewCount entries belong to this frame; those after them are left over from
    // earlier ones.
    if (frame_.views.size() < cameras.size()) {
        frame_.views.resize(cameras.size());
    }
    frame_.viewCount = 0;
    for (Camera* camera : cameras) {
        if (camera->isActiveAndEnabled()) {
            prepareView(*camera, frame_.views[frame_.viewCount++]);
        }
    }
}

void RenderSystem::prepareView(const Camera& camera, FrameData::View& view) {
    placeView(camera, view);
    view.opaque.clear();
    view.transparent.clear();
    view.particles.clear();
    view.effects.clear();
    if (!buildsDrawLists()) {
        // A back end that draws nothing runs nothing before the visibility is told, so a
        // renderer visible now stays so until then and need not be listed as seen.
        cull(camera, view, [this](const CullGrid::Entry& e) {
            if (!e.renderer->isVisible()) {
                markSeen(*e.renderer);
            } else {
                // Stamped without being added to seen_: updateVisibility would skip it there
                // anyway, but needs the stamp to leave it visible.
                e.renderer->markSeen(frames_);
            }
        });
        return;
    }
    passed_.clear();
    // These point at the grid's own entries, so they must be used up before the next view's cull
    // updates the grid.
    cull(camera, view, [this](const CullGrid::Entry& e) { passed_.push_back(&e); });
    const glm::vec3 forward = camera.transform().forward();
    listRenderers(view, forward);
    listParticles(camera, forward, view);
    // Draw lists kept only for reading the prepared frame do not include image effects.
    if (backend_->drawsFrames()) {
        listEffects(camera, view);
    }
}

void RenderSystem::placeView(const Camera& camera, FrameData::View& view) const {
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.position = camera.transform().position();
    view.right = camera.transform().right();
    view.up = camera.transform().up();
    // A rect reaching past the screen is cut to it. The origin is scaled from fractions to pixels:
    // x = 0.25 on a frame 1280 wide starts at 320.
    glm::vec4 r = glm::clamp(camera.rect, glm::vec4(0), glm::vec4(1));
    view.viewport = glm::ivec4(std::lround(r.x * static_cast<float>(frame_.width)),
                               std::lround(r.y * static_cast<float>(frame_.height)), camera.pixelWidth(),
                               camera.pixelHeight());
    view.clear = camera.clearFlags();
    view.background = camera.backgroundColor;
}

template <class Keep>
void RenderSystem::cull(const Camera& camera, const FrameData::View& view, Keep&& keep) {
    // Projection times view takes world space to clip space, so the planes come out in world
    // space, like the bounds they are tested against.
    const Frustum frustum(view.projection * view.view);
    CullGrid& grid = CullGrid::instance();
    grid.update();
    const LayerReach layers(camera);
    const float reach = layers.furthest;
    // Nothing further than `reach` from the camera is drawn, so only the rows of cells
    // within it along z are read.
    grid.visit(
        view.position.z - reach, view.position.z + reach,
        [&](const Bounds& cell) {
            // Rejecting a cell skips all its entries at once. The negated comparison also keeps a
            // cell whose distance is not a number.
            return frustum.intersects(cell) && !(nearestDistance(view.position, cell) > reach);
        },
        [&](CullGrid::Entry& e) {
            const Bounds& bounds = e.bounds;
            // A cell that passed can still hold entries outside the frustum, so each is tested by
            // itself.
            if (!frustum.intersects(bounds)) {
                return;
            }
            MeshRenderer* renderer = e.renderer;
            // The write count is the cheap test: the mesh is looked up only when the name was
            // written since the entry was made. A renderer whose mesh really differs is left out
            // of this view, as its bounds belong to the old mesh.
            if (renderer->meshName.writes() != e.nameWrites && renderer->mesh().get() != e.mesh) {
                grid.noteChanged(*renderer); // its mesh changed: bounds again before the next view
                return;
            }
            const int layer = e.object->layer();
            // Measured to the nearest point of the bounds, so long pieces (the ground under a
            // whole track) are not dropped because their middle is far away.
            if (!layers.sees(layer) || nearestDistance(view.position, bounds) > layers.distance[layer]) {
                return;
            }
            keep(e);
        });
}

void RenderSystem::markSeen(MeshRenderer& renderer) {
    // Checked before stamping, so a renderer seen by several cameras is added to seen_ once a
    // frame.
    if (!renderer.seenIn(frames_)) {
        seen_.emplace_back(&renderer);
    }
    renderer.markSeen(frames_);
}

void RenderSystem::listRenderers(FrameData::View& view, const glm::vec3& forward) {
    // In the order of the active list, as when every renderer was walked, so that equal
    // items keep their order through the sorts below.
    std::sort(passed_.begin(), passed_.end(), [](const CullGrid::Entry* a, const CullGrid::Entry* b) {
        // No two listed renderers share an active slot, so the result does not depend on the order
        // in which the grid visited its cells.
        return a->renderer->activeSlot_ < b->renderer->activeSlot_;
    });
    for (const CullGrid::Entry* e : passed_) {
        MeshRenderer* renderer = e->renderer;
        markSeen(*renderer);
        const glm::mat4& model = renderer->transform().localToWorld();
        // Depth along the view direction rather than straight distance: an offset of (3, 0, 4)
        // with forward (0, 0, 1) gives 4, not 5.
        float depth = glm::dot(e->bounds.center - view.position, forward);
        // A renderer gives one item per usable material, all with the same mesh, matrix and depth,
        // and they can land in different lists.
        for (const auto& material : renderer->sharedMaterials()) {
            if (!material || !material->shader()) {
                continue;
            }
            FrameData::Item item{e->mesh, material.get(), model,
                                 material->renderQueue() + renderer->sortingOrder, depth};
            (isTransparentQueue(item.queue) ? view.transparent : view.opaque).push_back(item);
        }
    }
    // Within a queue, items sharing a material and then a mesh are put together so the back end
    // can change state less often; nearer ones come first within such a group. Materials and
    // meshes are compared by address, so the order of the groups has no meaning.
    std::sort(view.opaque.begin(), view.opaque.end(), [](const FrameData::Item& a, const FrameData::Item& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.material != b.material) {
            return a.material < b.material;
        }
        if (a.mesh != b.mesh) {
            return a.mesh < b.mesh;
        }
        return a.depth < b.depth;
    });
    // Blending needs what is behind to be drawn first, so within a queue the farthest item leads.
    // The queue still wins over depth.
    std::sort(view.transparent.begin(), view.transparent.end(),
              [](const FrameData::Item& a, const FrameData::Item& b) {
                  return a.queue != b.queue ? a.queue < b.queue : a.depth > b.depth;
              });
}

void RenderSystem::listParticles(const Camera& camera, const glm::vec3& forward,
                                 FrameData::View& view) const {
    for (ParticleSystem* ps : ParticleSystem::active()) {
        // Particle systems are filtered by layer alone; neither the frustum nor the layer distance
        // is tested.
        if (ps->particleCount() == 0 || !camera.seesLayer(ps->gameObject().layer())) {
            continue;
        }
        auto material = ps->material();
        if (!material || !material->shader()) {
            continue;
        }
        float depth = glm::dot(ps->transform().position() - view.position, forward);
        view.particles.push_back(
            {ps, material.get(), ps->simulationToWorld(), material->renderQueue(), depth});
    }
    // Farthest first. The queue is stored with each system but plays no part in this order.
    std::sort(view.particles.begin(), view.particles.end(),
              [](const FrameData::Particles& a, const FrameData::Particles& b) { return a.depth > b.depth; });
}

void RenderSystem::listEffects(const Camera& camera, FrameData::View& view) const {
    // Effects run in component order, followed by the materials set on the camera itself. A
    // component that returns no material is passed over.
    for (const auto& component : camera.gameObject().components()) {
        auto* effect = dynamic_cast<ImageEffect*>(component.get());
        if (effect && effect->isActiveAndEnabled()) {
            if (auto material = effect->imageEffectMaterial()) {
                view.effects.push_back(std::move(material));
            }
        }
    }
    for (const auto& material : camera.imageEffects()) {
        view.effects.push_back(material);
    }
}

void RenderSystem::updateVisibility() {
    // Only the renderers whose state changes get called: those seen now that were not
    // visible, and those visible that no camera saw. Their callbacks may disable or destroy
    // renderers, so they are held by Ref, and they are called in the order of the active
    // list, as when every renderer was read.
    std::vector<std::pair<std::size_t, Ref<Renderer>>> changed;
    for (const Ref<Renderer>& ref : seen_) {
        if (Renderer* r = ref.get(); r && r->activeSlot_ != Renderer::kNoSlot && !r->isVisible()) {
            changed.emplace_back(r->activeSlot_, r);
        }
    }
    seen_.clear();
    // Gathered into a separate list first, because setVisibleThisFrame changes the visible list
    // and would disturb this loop.
    for (Renderer* r : Renderer::visibleList()) {
        if (!r->seenIn(frames_)) {
            changed.emplace_back(r->activeSlot_, r);
        }
    }
    std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [slot, ref] : changed) {
        // Tested again here, as an earlier callback in this loop may have destroyed or disabled
        // this one.
        if (Renderer* r = ref.get(); r && r->isActiveAndEnabled()) {
            // The stamp gives the new state for both groups: true for those newly seen, false for
            // those no camera saw.
            r->setVisibleThisFrame(r->seenIn(frames_));
        }
    }
}

std::shared_ptr<Texture> RenderSystem::screenshot() {
    return backend_->readFrame();
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& path) {
    auto image = screenshot();
    if (!image) {
        Log::error(Log::format("No frame to save as ", path.string(), " (nothing was drawn)"));
        return false;
    }
    if (!image->savePng(path)) {
        Log::error(Log::format("Could not write the screenshot ", path.string()));
        return false;
    }
    return true;
}

} // namespace engine
