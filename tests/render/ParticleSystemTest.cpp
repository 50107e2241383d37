/*
 * Drives particle systems through a real engine, frame by frame, and checks how many particles
 * live, where they are and when the stop notice goes out. The fixture hands out systems that emit
 * nothing unasked, so each count below comes from an explicit emit or from a rate the test sets.
 * The last test leaves particles aside and checks the immediate GUI, whose enabled flag, clicks
 * and commands are shared static state.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/debug/ImmediateGui.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class StopListener : public engine::Component {
    ENGINE_COMPONENT(StopListener)
    bool onMessage(std::string_view method, const std::any&) override {
        if (method == "OnParticleSystemStopped") {
            ++stops;
            return true;
        }
        return false;
    }
    int stops = 0;
};

class ParticleSystemTest : public ::testing::Test {
protected:
    // With rate and speed at zero and a point shape, particles appear just when asked for and stay
    // where they were born, which keeps the expected numbers exact.
    engine::ParticleSystem& make(const char* space) {
        auto& object = eng.createObject("Particles");
        auto& ps = object.addComponent<engine::ParticleSystem>();
        ps.playOnAwake = false;
        ps.emissionRate = 0;
        ps.startSpeed = 0;
        ps.shape = "point";
        ps.simulationSpaceName = space;
        return ps;
    }
    engine::Engine eng;
};

TEST_F(ParticleSystemTest, EmitReadWriteAndLifetime) {
    auto& ps = make("local");
    ps.maxParticles = 5;
    ps.startLifetime = 1;
    ps.emit(8);
    EXPECT_EQ(ps.particleCount(), 5) << "capped at maxParticles";
    std::vector<engine::Particle> buffer;
    ASSERT_EQ(ps.getParticles(buffer), 5);
    for (auto& p : buffer) {
        p.velocity = {0, 2, 0};
    }
    buffer[0].remainingLifetime = 0; // dead particles are dropped when written back
    ps.setParticles(buffer, 5);
    EXPECT_EQ(ps.particleCount(), 4);
    // The buffer still holds five entries, the first of them dead, so 99 is cut to 5 and one entry
    // is dropped again, leaving 4.
    ps.setParticles(buffer, 99);
    EXPECT_EQ(ps.particleCount(), 4) << "a count beyond the buffer is clamped";
    // Velocity 2 over 0.25 s gives y = 0.5. The four steps after it bring the age to 1.25 s, past
    // the lifetime of 1.
    eng.step(0.25f);
    EXPECT_NEAR(ps.particles()[0].position.y, 0.5f, 1e-4f);
    eng.stepFrames(4, 0.25f);
    EXPECT_EQ(ps.particleCount(), 0) << "all died after their lifetime";
}

TEST_F(ParticleSystemTest, EmissionRateDurationAndStopCallback) {
    auto& ps = make("local");
    auto& listener = ps.gameObject().addComponent<StopListener>();
    int called = 0;
    ps.stopped = [&] { ++called; };
    ps.setStopAction(engine::StopAction::Callback);
    ps.emissionRate = 10;
    ps.looping = false;
    ps.duration = 1;
    ps.startLifetime = 0.5f;
    ps.play();
    // Ten per second over 0.5 s makes 5. After 15 steps the clock is at 1.5 s, beyond the duration
    // of 1.
    eng.stepFrames(5, 0.1f);
    EXPECT_EQ(ps.particleCount(), 5);
    eng.stepFrames(10, 0.1f);
    EXPECT_FALSE(ps.isPlaying()) << "a one-shot system stops after its duration";
    eng.stepFrames(10, 0.1f);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(listener.stops, 1);
    EXPECT_EQ(called, 1);
    ps.play();
    ps.stop(true);
    EXPECT_EQ(listener.stops, 2) << "stopping and clearing runs the action at once";
}

TEST_F(ParticleSystemTest, SimulationSpaces) {
    auto& local = make("local");
    auto& world = make("world");
    for (auto* ps : {&local, &world}) {
        ps->startLifetime = 100;
        ps->emit(1);
        // Moving the emitter after the birth is what tells the spaces apart: the local particle
        // maps to x = 10, the world one to x = 0.
        ps->transform().setPosition({10, 0, 0});
    }
    glm::vec3 localWorld = glm::vec3(local.simulationToWorld() * glm::vec4(local.particles()[0].position, 1));
    glm::vec3 worldWorld = glm::vec3(world.simulationToWorld() * glm::vec4(world.particles()[0].position, 1));
    EXPECT_NEAR(localWorld.x, 10, 1e-4f) << "local particles move with their emitter";
    EXPECT_NEAR(worldWorld.x, 0, 1e-4f) << "world particles stay where they were born";
    auto& target = eng.createObject("Target");
    target.transform().setPosition({0, 5, 0});
    auto& custom = make("custom");
    custom.setSimulationSpace(engine::SimulationSpace::Custom, &target);
    custom.startLifetime = 100;
    // The emitter sits at the origin and the target at y = 5, so the stored position is 0 - 5 =
    // -5.
    custom.emit(1);
    EXPECT_NEAR(custom.particles()[0].position.y, -5, 1e-4f)
        << "born at the emitter, kept relative to the target";
    custom.simulate(2);
    EXPECT_EQ(custom.particleCount(), 1);
    custom.simulate(1e30f, true);
    EXPECT_EQ(custom.particleCount(), 0) << "huge simulate values are bounded";
}

TEST(ImmediateGuiTest, HeadlessCallsDoNothing) {
    engine::ImmediateGui::setEnabled(false);
    engine::ImmediateGui::text({10, 10}, "hello");
    EXPECT_FALSE(engine::ImmediateGui::button({0, 0, 100, 40}, "OK"));
    EXPECT_TRUE(engine::ImmediateGui::takeCommands().empty());
    engine::ImmediateGui::setEnabled(true);
    glm::vec4 rect{0, 0, 100, 40};
    EXPECT_FALSE(engine::ImmediateGui::button(rect, "OK"));
    // The id is built from rectangle and label, so both must match the button call that is to read
    // the click.
    engine::ImmediateGui::setClicked({engine::ImmediateGui::buttonId(rect, "OK")});
    EXPECT_TRUE(engine::ImmediateGui::button(rect, "OK")) << "a click drawn last frame reads once";
    EXPECT_FALSE(engine::ImmediateGui::button(rect, "OK"));
    // One command for each of the three button calls made while enabled; the earlier disabled
    // calls left none.
    EXPECT_EQ(engine::ImmediateGui::takeCommands().size(), 3u);
    engine::ImmediateGui::setEnabled(false);
}

} // namespace
