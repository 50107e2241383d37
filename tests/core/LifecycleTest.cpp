/*
 * Checks when the engine calls a component's callbacks and what becomes of objects that are
 * switched off, destroyed, moved to a parent or unloaded. Recorder writes each callback into the
 * shared list gCalls as label and name, and the tests compare that list with the exact order they
 * expect. Most of the work happens inside engine.step, but activation, enabling and immediate
 * destruction call back at once, so a test often clears the list between its setup and the part it
 * measures.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Shared by the recorders of a test, so the order between different objects is visible too. It
// outlives each test and is cleared in SetUp.
std::vector<std::string> gCalls;

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
    std::string label = "r";
    void fields(engine::FieldVisitor& v) override { v("label", label); }
    void awake() override { gCalls.push_back(label + ".awake"); }
    void onEnable() override { gCalls.push_back(label + ".enable"); }
    void start() override { gCalls.push_back(label + ".start"); }
    // Runs inside this update, to change the scene while the frame's list is being walked.
    std::function<void()> duringUpdate;
    // The entry is written before the hook runs, so the callbacks that the hook sets off come
    // after this update in the list.
    void update() override {
        gCalls.push_back(label + ".update");
        if (duringUpdate) {
            duringUpdate();
        }
    }
    void lateUpdate() override { gCalls.push_back(label + ".late"); }
    void onDisable() override { gCalls.push_back(label + ".disable"); }
    void onDestroy() override { gCalls.push_back(label + ".destroy"); }
    void onApplicationPause(bool p) override { gCalls.push_back(label + (p ? ".pause" : ".resume")); }
};
ENGINE_REGISTER_COMPONENT(Recorder);

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    engine::Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossFrames) {
    auto& go = engine.createObject("A");
    go.addComponent<Recorder>();
    // Awake and enable run inside addComponent. Start waits for the next step, where it comes just
    // before the first update, and it does not run again.
    EXPECT_EQ(gCalls, (Calls{"r.awake", "r.enable"}));
    engine.step(0.016f);
    EXPECT_EQ(gCalls, (Calls{"r.awake", "r.enable", "r.start", "r.update", "r.late"}));
    gCalls.clear();
    engine.destroy(go);
    EXPECT_TRUE(gCalls.empty()) << "destroy is deferred to the end of the frame";
    // An object marked for destruction still gets the update and late update of this frame, and
    // only then disable and destroy.
    engine.step(0.016f);
    EXPECT_EQ(gCalls, (Calls{"r.update", "r.late", "r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndDisabledComponentSkipsUpdates) {
    auto& go = engine.createObject("A");
    go.setActive(false);
    auto& r = go.addComponent<Recorder>();
    EXPECT_TRUE(gCalls.empty());
    // Disabled while the object is still inactive, so activation finds a component that may wake
    // but must not be enabled.
    r.setEnabled(false);
    go.setActive(true);
    EXPECT_EQ(gCalls, (Calls{"r.awake"})) << "awake runs for a disabled component, onEnable does not";
    engine.step(0.016f);
    EXPECT_EQ(gCalls, (Calls{"r.awake"})) << "no start or update while disabled";
    // Start was held back over the disabled frame, not lost: it runs in the first step with the
    // component enabled.
    r.setEnabled(true);
    engine.step(0.016f);
    EXPECT_EQ(gCalls, (Calls{"r.awake", "r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildren) {
    auto& parent = engine.createObject("P");
    auto& child = engine.createObject("C", &parent);
    child.addComponent<Recorder>().label = "c";
    // The label is set only after addComponent, so awake and enable were recorded under the
    // default "r". Clearing drops them.
    gCalls.clear();
    parent.setActive(false);
    // The child keeps its own flag and is inactive only through its parent. That is why it comes
    // back with the parent, with enable but no second awake.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(gCalls, (Calls{"c.disable"}));
    parent.setActive(true);
    EXPECT_EQ(gCalls, (Calls{"c.disable", "c.enable"}));
}

// Made without ENGINE_COMPONENT, so the engine only learns from the default update that it
// has none; its late update must go on.
class LateOnly : public engine::Component {
public:
    const char* typeName() const override { return "LateOnly"; }
    void lateUpdate() override { gCalls.push_back("late-only"); }
};

TEST_F(LifecycleTest, FrameListsFollowChangesMadeMidFrame) {
    Recorder* r[4] = {};
    engine::GameObject* objects[4] = {};
    // The objects share one name; the labels a to d tell them apart in the list.
    for (int i = 0; i < 4; ++i) {
        objects[i] = &engine.createObject("o");
        r[i] = &objects[i]->addComponent<Recorder>();
        r[i]->label = std::string(1, static_cast<char>('a' + i));
    }
    // One full frame first, so that start is behind them and does not show up in the lists below.
    engine.step(0.016f);
    objects[1]->setActive(false);
    r[3]->setEnabled(false);
    gCalls.clear();

    // Turned on later in the list: updated this frame; turned off: skipped.
    r[0]->duringUpdate = [&] {
        objects[1]->setActive(true);
        r[2]->setEnabled(false);
        r[3]->setEnabled(true);
    };
    // a's update turns b on, c off and d on. The enable and disable calls appear right there, then
    // the walk goes on with b, passes over c and reaches d.
    engine.step(0.016f);
    EXPECT_EQ(gCalls, (Calls{"a.update", "b.enable", "c.disable", "d.enable", "b.update", "d.update",
                             "a.late", "b.late", "d.late"}));
    gCalls.clear();

    // Destroyed at once mid-list; turned on earlier in the list: only its late update is left.
    r[0]->duringUpdate = [&] { engine.destroyImmediate(*objects[1]); };
    r[3]->duringUpdate = [&] { r[2]->setEnabled(true); };
    // b is gone before its turn. d turns c on after c's place in the list has passed, so c misses
    // this update but is in time for the late update.
    engine.step(0.016f);
    EXPECT_EQ(gCalls, (Calls{"a.update", "b.disable", "b.destroy", "d.update", "c.enable", "a.late", "c.late",
                             "d.late"}));
    gCalls.clear();

    // a's hook would destroy b a second time through a pointer to an object that no longer exists,
    // so it has to go before the next step.
    r[0]->duringUpdate = nullptr;
    r[3]->duringUpdate = nullptr;
    auto& extra = engine.createObject("late");
    extra.addComponent<LateOnly>();
    // Two frames, because what the engine learns in the first must not cost the component its late
    // update in the second.
    engine.step(0.016f);
    engine.step(0.016f);
    EXPECT_EQ(gCalls, (Calls{"a.update", "c.update", "d.update", "a.late", "c.late", "d.late", "late-only",
                             "a.update", "c.update", "d.update", "a.late", "c.late", "d.late", "late-only"}));
}

TEST_F(LifecycleTest, ApplicationNotificationsReachActiveComponents) {
    auto& go = engine.createObject("A");
    go.addComponent<Recorder>();
    auto& off = engine.createObject("B");
    off.addComponent<Recorder>().label = "b";
    off.setActive(false);
    // Also drops the disable call that switching b off has just recorded, so only the
    // notifications remain.
    gCalls.clear();
    engine.sendApplicationPause(true);
    engine.sendApplicationPause(false);
    EXPECT_EQ(gCalls, (Calls{"r.pause", "r.resume"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestroy) {
    auto& go = engine.createObject("A");
    auto& r = go.addComponent<Recorder>();
    engine::Ref<engine::GameObject> objectRef(go);
    engine::Ref<Recorder> componentRef(r);
    // A reference converted to the base type follows the same component and reads null together
    // with the original.
    engine::Ref<engine::Component> baseRef = componentRef;
    engine.destroy(go);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    engine.step(0.016f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(baseRef.get(), nullptr);
}

TEST_F(LifecycleTest, ComponentQueriesByBaseTypeAcrossTheHierarchy) {
    auto& root = engine.createObject("Root");
    auto& mid = engine.createObject("Mid", &root);
    auto& leaf = engine.createObject("Leaf", &mid);
    leaf.addComponent<Recorder>().label = "leaf";
    // The leaf stays active itself, but a parent that is off hides it from searches that do not
    // ask for inactive objects.
    mid.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    ASSERT_NE(root.getComponentInChildren<Recorder>(true), nullptr);
    EXPECT_NE(root.getComponentInChildren<engine::Component>(true), nullptr);
    // The upward search starts at the object itself and finds the leaf's own component, even in an
    // inactive branch.
    EXPECT_EQ(leaf.getComponentInParent<Recorder>(), leaf.getComponent<Recorder>());
    // findPath starts below the object it is called on, whereas path() includes the root's name.
    EXPECT_EQ(root.findPath("Mid/Leaf"), &leaf);
    EXPECT_EQ(leaf.path(), "Root/Mid/Leaf");
    EXPECT_EQ(engine.findObjectsOfType<Recorder>(true).size(), 1u);
    EXPECT_TRUE(engine.findObjectsOfType<Recorder>(false).empty());
}

TEST_F(LifecycleTest, PersistentHostSurvivesSceneUnload) {
    auto& scene = engine.createScene("Level");
    engine.setActiveScene(scene);
    auto& inScene = engine.createObject("Thing");
    // Requested while Level is the active scene, yet the host must not belong to it, or it would
    // go away with the unload below.
    auto& host = engine.persistentHost("Helpers");
    engine::Ref<engine::GameObject> thing(inScene);
    engine::Ref<engine::GameObject> hostRef(host);
    EXPECT_EQ(&engine.persistentHost("Helpers"), &host) << "created once";
    EXPECT_EQ(engine.find("Helpers"), nullptr) << "hidden from searches";
    engine.unloadScene("Level");
    // Objects may stay until the end of the frame, so the references are read after one more step.
    engine.step(0.016f);
    EXPECT_FALSE(thing);
    EXPECT_TRUE(hostRef);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPose) {
    auto& a = engine.createObject("A");
    a.transform().setPosition({10, 0, 0});
    a.transform().setEulerAngles({0, 90, 0});
    auto& b = engine.createObject("B");
    b.transform().setPosition({10, 0, 5});
    // The world offset from a to b is (0, 0, 5). With a turned by 90 degrees its local x points
    // along world -z, so the same spot becomes local x = -5 while the world position stays.
    b.setParent(&a);
    EXPECT_NEAR(b.transform().position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(b.transform().localPosition().x, -5.0f, 1e-4f) << "a yaw of 90 turns forward into right";
}

} // namespace
