#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterNeighboursNew.h"

#include <gtest/gtest.h>

namespace {

// The follow camera as the shipped rig sets it up for a normal run.
class FramingTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    FramingTest() {
        CharacterNeighboursNew::Reset();
        engine::Screen::setSize(GetParam().x, GetParam().y);
        auto& rig = engine.createObject("CameraRig");
        auto& cam = engine.createObject("Camera", &rig);
        view = &cam.addComponent<engine::Camera>();
        camera = &cam.addComponent<CharacterCameraNew>();
        auto& c = camera->currentCameraFollowPlayerConfig.NormalConfig;
        c.PositionOffset = {0, 30, -45};
        c.LookAtOffset = {0, 12, 30};
        c.cameraFOV = 34;
        c.CameraClamp = {-20, 20};
        engine.step(dt);
        camera->StartRun({0, 0, 0}, glm::quat(1, 0, 0, 0));
        for (int i = 0; i < 120; ++i) {
            engine.step(dt);
            camera->UpdatePosition({0, 0, 0}, glm::quat(1, 0, 0, 0), dt, true);
        }
    }
    ~FramingTest() override {
        CharacterNeighboursNew::Reset();
        engine::Screen::setSize(0, 0);
    }
    bool inView(glm::vec3 world) const {
        glm::vec3 p = view->worldToViewportPoint(world);
        return p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
    }

    float dt = 1.0f / 60;
    engine::Engine engine;
    engine::Camera* view = nullptr;
    CharacterCameraNew* camera = nullptr;
};

} // namespace

// Whatever the window's shape, the runner (feet and head) and the three lanes at its
// feet and ahead stay in the picture, as on a phone held upright.
TEST_P(FramingTest, RunnerAndThreeLanesAreInView) {
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 16, 0), glm::vec3(-20, 0, 40), glm::vec3(20, 0, 40),
                        glm::vec3(-20, 0, 200), glm::vec3(20, 0, 200)}) {
        EXPECT_TRUE(inView(p)) << "point " << p.x << "," << p.y << "," << p.z;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, FramingTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1280, 720),
                                           glm::ivec2(1920, 1080), glm::ivec2(2560, 1080),
                                           glm::ivec2(720, 1600)));
