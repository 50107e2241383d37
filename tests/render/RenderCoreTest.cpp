/*
 * Checks the render layer without drawing: camera projection, materials, shaders, meshes and
 * textures on their own, then whole frames through a null back end. In the frame tests a step
 * culls the scene for the cameras, tells renderers about visibility changes and hands the back end
 * a frame whose view and item counts can be read. Moves, mesh swaps and mask changes therefore
 * show up in the counts after the next step. Shader globals, render settings and the visibility
 * log are static, so tests that depend on them clear them.
 */
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CullGrid.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Color;

// Compares each axis on its own with an absolute tolerance, so a failure names the axis that is
// off and the others are still checked.
void expectVec(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

struct CameraCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
    glm::vec4 rect;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

// Unprojects a screen point, projects it again and expects the same pixel and depth. This catches
// a mismatch between the two directions, but not an error that both share, which is why CameraTest
// also checks fixed pixel values.
TEST_P(CameraRoundTrip, ScreenToWorldAndBack) {
    engine::Engine eng;
    engine::Screen::setSize(800, 600);
    const CameraCase& c = GetParam();
    auto& object = eng.createObject("Camera");
    object.transform().setPosition(c.position);
    object.transform().setEulerAngles(c.euler);
    auto& camera = object.addComponent<engine::Camera>();
    camera.orthographic = c.orthographic;
    camera.rect = c.rect;
    // The points cover the centre, a corner at depth 1, a far point near the right edge and one
    // closer than a unit. The same four are used for each camera case, whatever its viewport
    // rectangle.
    for (glm::vec3 screen :
         {glm::vec3(400, 300, 10), glm::vec3(0, 0, 1), glm::vec3(799, 12, 250), glm::vec3(123, 555, 0.5f)}) {
        glm::vec3 world = camera.screenToWorldPoint(screen);
        expectVec(camera.worldToScreenPoint(world), screen, 2e-2f);
        // z is the distance along the camera's forward axis.
        EXPECT_NEAR(glm::dot(world - c.position, object.transform().forward()), screen.z, 1e-3f);
    }
    auto ray = camera.screenPointToRay({200, 150});
    // Whatever lies on the ray must project to the pixel it was cast through, here at distance 37.
    // The depth is replaced by 0 because just the pixel matters.
    expectVec(glm::vec3(glm::vec2(camera.worldToScreenPoint(ray.point(37))), 0), {200, 150, 0}, 2e-2f);
}

// The lambda turns the case name into the test name, so names must be unique and hold only
// letters, digits or underscores. The cases vary rotation, viewport and projection; the
// orthographic one is pitched by 90 degrees.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(CameraCase{"plain", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
                      CameraCase{"turned", {3, 5, -20}, {25, -40, 10}, false, {0, 0, 1, 1}},
                      CameraCase{"viewport", {1, 2, 3}, {0, 90, 0}, false, {0.5f, 0.25f, 0.5f, 0.5f}},
                      CameraCase{"ortho", {0, 10, 0}, {90, 0, 0}, true, {0, 0, 1, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CameraTest, LeftHandedAxesAndCulling) {
    engine::Engine eng;
    engine::Screen::setSize(800, 600);
    auto& object = eng.createObject("Camera");
    auto& camera = object.addComponent<engine::Camera>();
    // An unturned camera at the origin looks along +z, so a point straight ahead lands in the
    // middle of 800 x 600, at (400, 300), with its distance 10 as z.
    glm::vec3 ahead = camera.worldToScreenPoint({0, 0, 10});
    expectVec(ahead, {400, 300, 10});
    EXPECT_GT(camera.worldToScreenPoint({1, 0, 10}).x, 400) << "+x is to the right";
    EXPECT_GT(camera.worldToScreenPoint({0, 1, 10}).y, 300) << "+y is up (screen y from the bottom)";
    EXPECT_LT(camera.worldToScreenPoint({0, 0, -10}).z, 0) << "behind the camera";
    EXPECT_NEAR(camera.aspect(), 800.0f / 600.0f, 1e-6f);
    // An aspect set by hand replaces the 800 / 600 = 1.333 taken from the screen.
    camera.setAspect(2);
    EXPECT_EQ(camera.aspect(), 2);
    // One entry per layer, 0 to 31. Layer 40 has no entry and falls back to the far plane, as does
    // an entry of 0.
    camera.layerCullDistances.assign(32, 0);
    camera.layerCullDistances[1] = 50;
    EXPECT_EQ(camera.layerCullDistance(1), 50);
    EXPECT_EQ(camera.layerCullDistance(0), camera.farClipPlane) << "0 means the far plane";
    EXPECT_EQ(camera.layerCullDistance(40), camera.farClipPlane) << "out of range layers do not index";
    // Bit n of the mask stands for layer n, so 1 << 3 lets layer 3 through and nothing else. A
    // negative layer has no bit and must be refused before any shift.
    camera.cullingMask = 1 << 3;
    EXPECT_TRUE(camera.seesLayer(3));
    EXPECT_FALSE(camera.seesLayer(0));
    EXPECT_FALSE(camera.seesLayer(-1));
}

TEST(MaterialTest, CopiesAreIndependentAndRenderersInstanceOnWrite) {
    engine::Engine eng;
    auto shared = std::make_shared<engine::Material>(engine::Shader::find("Lit"), "Shared");
    shared->setColor(Color(1, 0, 0));
    shared->setFloat("_Glow", 2);
    // The copy starts from the shared values but gets an id of its own, and later writes to it
    // must not reach back into the source.
    engine::Material copy(*shared);
    copy.setColor(Color(0, 1, 0));
    copy.setFloat("_Glow", 5);
    EXPECT_EQ(shared->color(), Color(1, 0, 0));
    EXPECT_EQ(shared->getFloat("_Glow"), 2);
    EXPECT_EQ(copy.getFloat("_Glow"), 5);
    EXPECT_NE(copy.id(), shared->id());

    auto& a = eng.createObject("A").addComponent<engine::MeshRenderer>();
    auto& b = eng.createObject("B").addComponent<engine::MeshRenderer>();
    a.setSharedMaterial(shared);
    b.setSharedMaterial(shared);
    EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());
    // Asking for material() is what splits a renderer from the shared one; sharedMaterial() does
    // not. Renderer b never asks, so it still sees red after a's instance turns blue.
    auto own = a.material();
    EXPECT_NE(own, shared) << "first write access makes an instance";
    EXPECT_EQ(a.material(), own) << "and keeps it";
    own->setColor(Color(0, 0, 1));
    EXPECT_EQ(b.sharedMaterial()->color(), Color(1, 0, 0));
    EXPECT_EQ(shared->color(), Color(1, 0, 0));
    // Setting the very same shared material again still discards the instance, so code that holds
    // on to the old one no longer changes what this renderer uses.
    a.setSharedMaterial(shared);
    EXPECT_NE(a.material(), own) << "a new shared material is instanced afresh";
}

TEST(MaterialTest, GlobalsFillInWhatMaterialsLeaveOut) {
    // Globals outlive a test. Clearing them first keeps out leftovers, and clearing them at the
    // end keeps these values from filling gaps in other tests' materials.
    engine::Shader::clearGlobals();
    engine::Material m(engine::Shader::find("Unlit"));
    engine::Shader::setGlobalFloat("_BrightnessFactor", 0.5f);
    engine::Shader::setGlobalColor("_SkyGradientTopColor", Color(0.1f, 0.2f, 0.3f));
    // A lookup tries the material first, then the globals, then falls back to 0. Here
    // _BrightnessFactor reads 0.5 from the global, then 2 once the material has its own, while
    // _Missing reads 0.
    EXPECT_EQ(m.getFloat("_BrightnessFactor"), 0.5f);
    EXPECT_EQ(m.getColor("_SkyGradientTopColor"), Color(0.1f, 0.2f, 0.3f));
    m.setFloat("_BrightnessFactor", 2);
    EXPECT_EQ(m.getFloat("_BrightnessFactor"), 2) << "the material's own value wins";
    EXPECT_EQ(m.getFloat("_Missing"), 0);
    EXPECT_EQ(m.renderQueue(), engine::Shader::kQueueGeometry);
    EXPECT_EQ(engine::Material(engine::Shader::find("Particle")).renderQueue(),
              engine::Shader::kQueueTransparent);
    engine::Shader::clearGlobals();
}

TEST(MaterialTest, LoadsFromJsonAndReportsWhatIsMissing) {
    auto particle = engine::Material::find("Particle");
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->shader()->name(), "Particle");
    EXPECT_EQ(particle->getFloat("_Round"), 1);
    EXPECT_EQ(engine::Material::find("Lit")->shader()->name(), "Lit")
        << "a shader name makes a plain material";
    EXPECT_EQ(engine::Material::find("NoSuchMaterial"), nullptr);
    // An unknown shader yields no material at all instead of one with a null shader, so callers
    // have a single null to check.
    EXPECT_EQ(engine::Material::fromJson({{"shader", "NoSuchShader"}}, "x"), nullptr);
}

class NullBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::setSize(640, 480);
        auto system = engine::RenderSystem::createNull();
        // The raw pointer is taken before ownership moves to the engine. It stays usable for the
        // test because the engine member keeps the system.
        render = system.get();
        // These tests read the prepared frame, which a headless run does not list.
        render->setKeepsDrawLists(true);
        eng.addSystem(std::move(system));
        // The camera stays at the origin facing +z, so in the tests below a positive z is in front
        // of it and a negative z behind.
        auto& cam = eng.createObject("Camera");
        cam.addComponent<engine::Camera>();
    }
    engine::Engine eng;
    engine::RenderSystem* render = nullptr;
};

// Records visibility callbacks the render system sends.
class VisibilityProbe : public engine::Component {
    ENGINE_COMPONENT(VisibilityProbe)
    void onBecameVisible() override { events.push_back("visible"); }
    void onBecameInvisible() override { events.push_back("invisible"); }
    std::vector<std::string> events;
};

TEST_F(NullBackendTest, PreparesFramesAndVisibilityWithoutDrawing) {
    auto& box = eng.createObject("Box");
    box.transform().setPosition({0, 0, 10});
    box.addComponent<engine::MeshRenderer>();
    auto& probe = box.addComponent<VisibilityProbe>();
    eng.createObject("Behind").transform().setPosition({0, 0, -10});
    eng.find("Behind")->addComponent<engine::MeshRenderer>();

    eng.step(1.0f / 60);
    // Casting to a reference throws std::bad_cast if the back end is of another type, so the test
    // fails there instead of reading wrong counts.
    auto& backend = dynamic_cast<engine::NullRenderBackend&>(render->backend());
    EXPECT_FALSE(render->drawsFrames());
    EXPECT_EQ(backend.framesReceived(), 1u);
    EXPECT_EQ(backend.lastViewCount(), 1u);
    EXPECT_EQ(backend.lastItemCount(), 1u) << "the box behind the camera is culled";
    EXPECT_EQ(render->screenshot(), nullptr);
    EXPECT_FALSE(render->saveScreenshot(::testing::TempDir() + "/never.png"));
    EXPECT_EQ(probe.events, (std::vector<std::string>{"visible"}));

    // A move is noticed by the next step, not at the moment it is made.
    box.transform().setPosition({0, 0, -5});
    eng.step(1.0f / 60);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"visible", "invisible"}));
    box.transform().setPosition({0, 0, 10});
    eng.step(1.0f / 60);
    // No step runs between this call and the check of the events, so the last "invisible" can only
    // come from the disabling itself.
    box.getComponent<engine::MeshRenderer>()->setEnabled(false);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}))
        << "disabling a visible renderer makes it invisible at once";
    eng.step(1.0f / 60);
    EXPECT_EQ(backend.lastItemCount(), 0u);
}

TEST_F(NullBackendTest, CullingFollowsMovedParentsAndLateMeshes) {
    // The view pass keeps each renderer's bounds between frames; moving a parent or
    // giving a renderer its mesh later must still be seen.
    auto& piece = eng.createObject("Piece");
    // The child has no offset of its own and takes y = -1000 from its parent. Later only the
    // parent is moved, so bounds kept for the child go stale unless the parent's change is
    // followed.
    piece.transform().setPosition({0, -1000, 10});
    auto& child = eng.createObject("Obstacle", &piece);
    child.addComponent<engine::MeshRenderer>();
    auto& late = eng.createObject("Late");
    late.transform().setPosition({0, 0, 12});
    late.addComponent<engine::MeshRenderer>().meshName = "";
    auto& backend = dynamic_cast<engine::NullRenderBackend&>(render->backend());

    eng.step(1.0f / 60);
    EXPECT_EQ(backend.lastItemCount(), 0u) << "parked below the world, and no mesh";
    piece.transform().setPosition({0, 0, 10});
    // Late does not move at all. The new mesh alone has to make its kept bounds be worked out
    // again.
    late.getComponent<engine::MeshRenderer>()->setMesh(engine::Mesh::find("box"));
    eng.step(1.0f / 60);
    EXPECT_EQ(backend.lastItemCount(), 2u);
}

// Names the objects whose renderers become visible or invisible, in the order told.
class VisibilityOrder : public engine::Component {
    ENGINE_COMPONENT(VisibilityOrder)
    static std::vector<std::string>& log() {
        // One list for all instances, so the order between objects can be seen. It lives until the
        // program ends, so a test must clear it before use.
        static std::vector<std::string> lines;
        return lines;
    }
    void onBecameVisible() override { log().push_back(name() + ":visible"); }
    void onBecameInvisible() override { log().push_back(name() + ":invisible"); }
};

// The view pass keeps renderers in cells of space and only places again what moved: a
// renderer far away that comes into view, a long one reaching in from behind, a mesh
// swapped by name and content carried along the track must all still be seen.
TEST_F(NullBackendTest, CulledByCellsYetFollowingMovesMeshesAndLongPieces) {
    auto& backend = dynamic_cast<engine::NullRenderBackend&>(render->backend());
    auto& far = eng.createObject("Far");
    // Far beyond the view at first, so the count of 1 below is the strip alone.
    far.transform().setPosition({0, 0, 50000});
    far.addComponent<engine::MeshRenderer>();
    auto& strip = eng.createObject("Strip");
    strip.transform().setPosition({0, -2, -1400});
    // A mesh one unit long scaled by 3000 reaches 1500 to either side of its centre at z = -1400,
    // from -2900 to 100. Its centre is behind the camera, so placing it by centre alone would lose
    // the last 100 units in view.
    strip.transform().setLocalScale({4, 1, 3000});
    strip.addComponent<engine::MeshRenderer>();
    eng.step(1.0f / 60);
    EXPECT_EQ(backend.lastItemCount(), 1u) << "the strip reaches into view from behind";

    far.transform().setPosition({0, 0, 50});
    eng.step(1.0f / 60);
    EXPECT_EQ(backend.lastItemCount(), 2u);
    auto* farRenderer = far.getComponent<engine::MeshRenderer>();
    // The name is written straight to the field, with no setter to announce it, so the view pass
    // has to notice the difference by itself at the next step.
    farRenderer->meshName = "";
    eng.step(1.0f / 60);
    EXPECT_EQ(backend.lastItemCount(), 1u) << "its mesh is gone";
    farRenderer->meshName = "sphere";
    eng.step(1.0f / 60);
    EXPECT_EQ(backend.lastItemCount(), 2u);

    // A stretch of track carried forward past the camera, again and again: what it leaves
    // behind is given up, so the cells do not pile up with the distance run.
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < 60; ++i) {
        auto& o = eng.createObject("Piece");
        // Three lanes at x = -20, 0 and 20, with a piece every 10 units from z = 20 to 610. Piece
        // 4, for example, stands at x = 0, z = 60.
        o.transform().setPosition({static_cast<float>(i % 3) * 20 - 20, 0, static_cast<float>(i) * 10 + 20});
        o.addComponent<engine::MeshRenderer>();
        pieces.push_back(&o);
    }
    eng.step(1.0f / 60);
    // The baseline is taken after a step, once the new pieces have been placed in cells.
    const std::size_t cells = engine::CullGrid::instance().cellCount();
    const std::size_t items = backend.lastItemCount();
    auto& camera = *eng.findObjectOfType<engine::Camera>();
    // Camera and pieces jump 5000 units together, 200 times, up to z = 1,000,000. Their offsets to
    // the camera stay the same, so the same pieces remain in view, while cells that were never
    // given up would add to the count with each jump.
    for (int frame = 1; frame <= 200; ++frame) {
        const float z = static_cast<float>(frame) * 5000;
        camera.transform().setPosition({0, 0, z});
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            pieces[i]->transform().setPosition(
                {static_cast<float>(i % 3) * 20 - 20, 0, z + static_cast<float>(i) * 10 + 20});
        }
        eng.step(1.0f / 60);
    }
    EXPECT_EQ(backend.lastItemCount(), items - 2) << "the pieces only: far and strip stayed behind";
    EXPECT_LE(engine::CullGrid::instance().cellCount(), cells + 2);
}

TEST_F(NullBackendTest, VisibilityIsToldInTheOrderRenderersWereEnabled) {
    VisibilityOrder::log().clear();
    std::vector<engine::GameObject*> boxes;
    // The distances are neither rising nor falling, so sorting by depth or walking the cells in
    // order of space would give another sequence than creation order.
    for (float z : {300.0f, 10.0f, 900.0f, 60.0f}) {
        auto& o = eng.createObject("z" + std::to_string(static_cast<int>(z)));
        o.transform().setPosition({0, 0, z});
        o.addComponent<engine::MeshRenderer>();
        o.addComponent<VisibilityOrder>();
        boxes.push_back(&o);
    }
    eng.step(1.0f / 60);
    for (auto* o : boxes) {
        // All four leave the view in the same frame, which puts their order of notice to the test
        // a second time.
        o->transform().setPosition({0, 0, -100});
    }
    eng.step(1.0f / 60);
    EXPECT_EQ(
        VisibilityOrder::log(),
        (std::vector<std::string>{"z300:visible", "z10:visible", "z900:visible", "z60:visible",
                                  "z300:invisible", "z10:invisible", "z900:invisible", "z60:invisible"}));
}

// A headless run's views only cull: renderers must still be told exactly what a view that
// lists its draws tells them, through moves, layer distances and masks, a lost mesh and a
// second camera.
TEST_F(NullBackendTest, ViewsWithoutDrawListsTellTheSameVisibility) {
    auto& camera = *eng.findObjectOfType<engine::Camera>();
    // Runs one fixed scenario and returns the log, the flags after each step and the last item
    // count. It is run twice on the same engine, so it first resets the camera's mask and
    // distances and at the end removes what it created.
    auto play = [&](bool keepLists) {
        render->setKeepsDrawLists(keepLists);
        VisibilityOrder::log().clear();
        camera.cullingMask = -1;
        camera.layerCullDistances.assign(32, 0);
        camera.layerCullDistances[1] = 20;
        std::vector<engine::GameObject*> boxes;
        std::vector<engine::MeshRenderer*> renderers;
        for (int i = 0; i < 6; ++i) {
            auto& o = eng.createObject("b" + std::to_string(i));
            // Even boxes are on layer 0, odd ones on layer 1, at z = 10, 18, 26, 34, 42 and 50.
            // With 20 as the limit for layer 1, b1 at 18 is seen but b3 and b5 are not: 111010.
            o.setLayer(i % 2);
            o.transform().setPosition({0, 0, 10.0f + static_cast<float>(i) * 8});
            renderers.push_back(&o.addComponent<engine::MeshRenderer>());
            o.addComponent<VisibilityOrder>();
            boxes.push_back(&o);
        }
        auto& second = eng.createObject("Second");
        second.transform().setPosition({0, 0, 200});
        // Turned by 180 degrees at z = 200, it looks back at the boxes. It sees layer 1 only and
        // stays disabled until the fourth step.
        second.transform().setEulerAngles({0, 180, 0});
        auto& facingBack = second.addComponent<engine::Camera>();
        facingBack.cullingMask = 1 << 1;
        facingBack.setEnabled(false);
        std::vector<std::string> visible;
        auto step = [&] {
            eng.step(1.0f / 60);
            std::string flags;
            for (auto* r : renderers) {
                // One digit per renderer, b0 first, so a string can be read against the box
                // numbers.
                flags += r->isVisible() ? '1' : '0';
            }
            visible.push_back(flags);
        };
        step();
        // b0 goes behind the camera and b3 comes within layer 1's 20 units: 011110.
        boxes[0]->transform().setPosition({0, 0, -50});
        boxes[3]->transform().setPosition({0, 0, 15});
        step();
        // b4 loses its mesh, and b2 at z = 26 falls under the 20 unit limit by changing layer:
        // 010100.
        renderers[4]->meshName = "";
        boxes[2]->setLayer(1);
        step();
        renderers[4]->meshName = "sphere";
        // The main camera now sees just b4, while the second one, with no layer distances set,
        // picks up b1, b2, b3 and b5. A renderer counts as visible if either camera sees it:
        // 011111.
        camera.cullingMask = 1 << 0;
        facingBack.setEnabled(true);
        step();
        // The second camera no longer sees anything, and b4 at z = 42 is still within the new
        // limit of 45 for layer 0: 000010.
        facingBack.cullingMask = 0;
        camera.layerCullDistances[0] = 45;
        step();
        const std::size_t items = dynamic_cast<engine::NullRenderBackend&>(render->backend()).lastItemCount();
        // Destroyed at once, so that the second run does not find the first run's boxes in view.
        for (auto* o : boxes) {
            eng.destroyImmediate(*o);
        }
        eng.destroyImmediate(second);
        // The tuple holds a copy of the log, which is needed because the next run clears the
        // shared list. It is taken after the boxes are gone, so anything told during their removal
        // is compared too.
        return std::tuple(VisibilityOrder::log(), visible, items);
    };
    const auto [listedLog, listedFlags, listedItems] = play(true);
    const auto [culledLog, culledFlags, culledItems] = play(false);
    EXPECT_EQ(listedFlags, (std::vector<std::string>{"111010", "011110", "010100", "011111", "000010"}));
    EXPECT_EQ(culledFlags, listedFlags);
    EXPECT_EQ(culledLog, listedLog);
    EXPECT_EQ(listedItems, 1u);
    EXPECT_EQ(culledItems, 0u) << "nothing listed without a back end that draws";
}

TEST_F(NullBackendTest, LayerCullDistancesAndMask) {
    auto& camera = *eng.findObjectOfType<engine::Camera>();
    camera.layerCullDistances.assign(32, 0);
    camera.layerCullDistances[1] = 20;
    // Each layer gets a box at 10 and one at 40. Only the far one on layer 1 exceeds its limit,
    // which leaves 3; the mask for layer 1 then leaves just its near box.
    for (int layer : {0, 1}) {
        for (float z : {10.0f, 40.0f}) {
            auto& o = eng.createObject("Box");
            o.setLayer(layer);
            o.transform().setPosition({0, 0, z});
            o.addComponent<engine::MeshRenderer>();
        }
    }
    eng.step(1.0f / 60);
    auto& backend = dynamic_cast<engine::NullRenderBackend&>(render->backend());
    EXPECT_EQ(backend.lastItemCount(), 3u) << "layer 1 beyond 20 units is culled";
    camera.cullingMask = 1 << 1;
    eng.step(1.0f / 60);
    EXPECT_EQ(backend.lastItemCount(), 1u);
}

TEST_F(NullBackendTest, SceneSettingsApplyWhenTheSceneLoads) {
    // The settings are static, so they are reset first to make sure the values below come from the
    // scene, and again at the end so that its fog does not carry over.
    engine::RenderSettings::reset();
    auto* scene = eng.loadScene("Demo");
    ASSERT_NE(scene, nullptr);
    eng.step(1.0f / 60);
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_EQ(engine::RenderSettings::fogEndDistance, 190);
    EXPECT_EQ(engine::RenderSettings::skyMode, engine::SkyMode::Gradient);
    engine::RenderSettings::fogColor = Color(1, 0, 1);
    // Several frames pass to show that the scene's settings are applied once for the load and not
    // written again each frame, which would undo the colour.
    eng.stepFrames(3, 1.0f / 60);
    EXPECT_EQ(engine::RenderSettings::fogColor, Color(1, 0, 1)) << "changes made by code after the load stay";
    EXPECT_GT(dynamic_cast<engine::NullRenderBackend&>(render->backend()).lastItemCount(), 10u);
    engine::RenderSettings::reset();
}

TEST(MeshTest, PrimitivesByNameFaceOutwards) {
    for (const char* name : {"box", "sphere", "cylinder", "capsule", "plane", "quad"}) {
        auto mesh = engine::Mesh::find(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_EQ(mesh, engine::Mesh::find(name)) << "shared";
        ASSERT_GT(mesh->triangleCount(), 0u) << name;
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
        // Counter-clockwise from outside in left-handed space: the plain cross product
        // points against the normal.
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            auto a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
            glm::vec3 cross =
                glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]);
            // Adding the three corner normals gives one direction even where they differ, as on a
            // sphere. The small tolerance also lets through triangles with no area, whose cross
            // product is zero.
            ASSERT_LE(glm::dot(cross, mesh->normals[a] + mesh->normals[b] + mesh->normals[c]), 1e-6f) << name;
        }
    }
    // Extents are half sizes: the box has edges of 1, and the capsule is 2 tall and 1 wide.
    expectVec(engine::Mesh::find("box")->bounds().extents, {0.5f, 0.5f, 0.5f});
    expectVec(engine::Mesh::find("capsule")->bounds().extents, {0.5f, 1, 0.5f});
    EXPECT_EQ(engine::Mesh::find("nothing-like-this"), nullptr);
}

TEST(MeshTest, ObjWithBadIndicesKeepsOnlyValidFaces) {
    // Indices count from 1, and negative ones count back from the last vertex, so -1 -2 -3 means 3
    // 2 1 and is valid. 99 and 0 name no vertex; the two corners left make no triangle, so 2 of
    // the 4 faces remain.
    auto mesh = engine::Mesh::fromObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 99\nf -1 -2 -3\nf 0 1 2\n");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->positions.size(), 3u);
    EXPECT_EQ(mesh->triangleCount(), 2u) << "the face with index 99 loses a corner and the one with 0 too";
}

TEST(TextureTest, PixelsPngAndBounds) {
    engine::Texture tex(4, 3);
    tex.setPixel(0, 0, Color(1, 0, 0));
    // The last valid pixel of a 4 x 3 image, as indices run to 3 and 2. Half transparency may be
    // rounded on its way through the PNG, so it is compared with a tolerance while the full red is
    // compared exactly.
    tex.setPixel(3, 2, Color(0, 0, 1, 0.5f));
    tex.setPixel(9, 9, Color(1, 1, 1)); // ignored
    EXPECT_EQ(tex.getPixel(-1, 0), Color::clear());
    auto png = tex.encodePng();
    ASSERT_FALSE(png.empty());
    auto back = engine::Texture::decode(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 4);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->getPixel(0, 0), Color(1, 0, 0));
    EXPECT_NEAR(back->getPixel(3, 2).a, 0.5f, 0.01f);
    EXPECT_EQ(engine::Texture::decode(std::vector<std::uint8_t>{1, 2, 3}), nullptr);
    // A 4 x 3 texture needs 12 colours, so 5 are refused. A width of 0 is refused as well.
    EXPECT_FALSE(tex.setPixels(std::vector<Color>(5)));
    EXPECT_FALSE(tex.resize(0, 10));
    engine::Texture alpha(2, 2, engine::TextureFormat::Alpha8);
    alpha.setPixel(1, 1, Color(0, 0, 0, 0.25f));
    EXPECT_NEAR(alpha.getPixel(1, 1).a, 0.25f, 0.01f);
    // The black written above is not kept, since just the alpha is stored.
    EXPECT_EQ(alpha.getPixel(1, 1).r, 1) << "alpha textures read as white";
}

} // namespace

namespace {

TEST(ShaderTest, PropertyIdsAreStableAndDriveMaterialsAndGlobals) {
    int a = engine::Shader::propertyToId("_MainColor");
    EXPECT_EQ(engine::Shader::propertyToId("_MainColor"), a);
    EXPECT_NE(engine::Shader::propertyToId("_Falloff"), a);
    EXPECT_EQ(engine::Shader::propertyName(a), "_MainColor");
    EXPECT_EQ(engine::Shader::propertyName(-3), "");
    engine::Material m(engine::Shader::find("Unlit"));
    // Written by id and read back by name, which shows that both ways reach the same value. The
    // global below is checked in the same manner.
    m.setColor(a, engine::Color(0.5f, 0, 0));
    EXPECT_EQ(m.getColor("_MainColor"), engine::Color(0.5f, 0, 0));
    engine::Shader::setGlobalFloat(engine::Shader::propertyToId("_TimeOfDay"), 3);
    EXPECT_EQ(engine::Shader::getGlobalFloat("_TimeOfDay"), 3);
    engine::Shader::clearGlobals();
}

} // namespace
