/*
 * Checks when an animation clip may stand still because its object is out of view. CulledGlow
 * builds a camera, a parent and a glowing child whose clip keeps it at a fixed offset, so a test
 * moves the parent in or out of view, steps frames and reads the clip's time. Visibility is
 * settled at the end of a frame and used by the next, so each change of view takes one extra step
 * to show.
 */
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

namespace {

constexpr float kDt = 0.1f;
// A thousandth of one step, so a single frame of unwanted movement fails the comparison.
constexpr float kEps = 1e-4f;

// A looping scale pulse, as the pickup glows carry.
std::shared_ptr<engine::AnimationClip> pulse() {
    auto clip = std::make_shared<engine::AnimationClip>("pulse");
    // Both keys are equal, so the pose never changes and only the clip's time shows whether it
    // runs.
    clip->addPositionCurve("", {{0.0f, glm::vec3(0, 0, 10)}, {1.0f, glm::vec3(0, 0, 10)}});
    clip->setLength(1);
    clip->setWrapMode(engine::WrapMode::Loop);
    return clip;
}

struct CulledGlow {
    engine::Engine eng;
    // The references are made from eng, so it has to stay declared above them.
    engine::GameObject& holder = eng.createObject("Holder");
    engine::GameObject& glow = eng.createObject("Glow", &holder);
    engine::Animation* anim = nullptr;

    explicit CulledGlow(engine::AnimationCullingType culling, bool withRenderer = true) {
        engine::Screen::setSize(640, 480);
        eng.addSystem(engine::RenderSystem::createNull());
        eng.createObject("Camera").addComponent<engine::Camera>();
        // The clip holds the glow in front of the camera; the test moves its parent.
        if (withRenderer) {
            glow.addComponent<engine::MeshRenderer>();
        }
        anim = &glow.addComponent<engine::Animation>();
        anim->cullingType = culling;
        // With automatic play off, the play() call below is what starts the clip.
        anim->playAutomatically = false;
        anim->addClip(pulse(), "pulse");
        anim->play("pulse");
    }
    float time() const { return (*anim)["pulse"]->time(); }
};

TEST(AnimationCullingTest, BasedOnRenderersHoldsStillWhileUnseenAndGoesOnWhenSeen) {
    CulledGlow g(engine::AnimationCullingType::BasedOnRenderers);
    g.eng.step(kDt); // first seen at the end of this frame
    g.eng.step(kDt);
    const float seen = g.time();
    EXPECT_GT(seen, 0.0f);
    // Behind the camera: the renderer goes unseen, so the clip stops moving on.
    g.holder.transform().setPosition({0, 0, -40});
    // The clip still moves on in this frame, so the reference time is read after it. The glow is
    // now at z = -40 + 10 = -30.
    g.eng.step(kDt); // seen list still of the frame before
    const float atHide = g.time();
    for (int i = 0; i < 5; ++i) {
        g.eng.step(kDt);
    }
    EXPECT_NEAR(g.time(), atHide, kEps) << "unseen, the pulse holds still";
    g.holder.transform().setPosition({0, 0, 0});
    g.eng.step(kDt);
    // The step before only finds the glow in view again; this one moves the clip.
    g.eng.step(kDt);
    EXPECT_GT(g.time(), atHide + kEps) << "seen again, it goes on from where it was";
}

TEST(AnimationCullingTest, AlwaysAnimateAndRendererlessObjectsAlwaysMoveOn) {
    for (bool withRenderer : {true, false}) {
        const auto culling = withRenderer ? engine::AnimationCullingType::AlwaysAnimate
                                          : engine::AnimationCullingType::BasedOnRenderers;
        CulledGlow g(culling, withRenderer);
        // Out of view from the first frame, so being seen earlier cannot explain the movement.
        g.holder.transform().setPosition({0, 0, -40});
        for (int i = 0; i < 5; ++i) {
            g.eng.step(kDt);
        }
        // Five steps of 0.1 make 0.5, short of the one-second length, so looping plays no part.
        EXPECT_NEAR(g.time(), 0.5f, kEps) << (withRenderer ? "always animate" : "nothing to cull by");
    }
}

} // namespace
