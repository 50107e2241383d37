/*
 * Loads objects and scenes from JSON files written to a temporary folder and compares the result
 * with the text. Patrol lists its members in fields(), and the loader fills them by those names,
 * resolves references to other objects and then wakes the component. Further tests clone a loaded
 * object, place it under a parent, feed in broken files and load a scene over several frames.
 * Errors are read through a log capture, which has to exist before the load that causes them.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct Waypoint {
    glm::vec3 at{0};
    float wait = 0;
    // The names given here are the JSON keys. A key that is absent leaves the default, as with the
    // second stop in kGuard, which has no wait.
    void fields(engine::FieldVisitor& v) {
        v("at", at);
        v("wait", wait);
    }
};

class Patrol : public engine::Component {
    ENGINE_COMPONENT(Patrol)
    float speed = 1;
    int laps = 0;
    bool loop = false;
    std::string label;
    engine::Color tint;
    engine::AnimationCurve ease;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Patrol> buddy;
    std::vector<Waypoint> route;
    std::vector<engine::Ref<engine::GameObject>> stops;
    engine::TemplateRef drop;
    // Left out of fields(), so a file cannot set it; it only shows what awake found.
    bool awakeSawTarget = false;
    // Covers the kinds of field a file can hold: plain values, color, curve, references, lists of
    // them and a template path. A key in the file that is not named here is an error, as the
    // UnknownField case shows.
    void fields(engine::FieldVisitor& v) override {
        v("speed", speed);
        v("laps", laps);
        v("loop", loop);
        v("label", label);
        v("tint", tint);
        v("ease", ease);
        v("target", target);
        v("buddy", buddy);
        v("route", route);
        v("stops", stops);
        v("drop", drop);
    }
    void awake() override { awakeSawTarget = static_cast<bool>(target); }
};
ENGINE_REGISTER_COMPONENT(Patrol);

// Reference paths are relative to the object that holds the component: "Body/Hand" goes down two
// levels and "." is the object itself. "buddy" names an object too, but is filled with the Patrol
// component found on it.
const char* kGuard = R"({
  "name": "Guard", "tag": "Enemy", "layer": 4, "position": [1, 2, 3],
  "components": [{"type": "Patrol", "speed": 2.5, "laps": 3, "loop": true, "label": "north",
                  "tint": "#ff000080", "ease": {"keys": [[0, 0], [1, 10]]},
                  "target": "Body/Hand", "buddy": "Body",
                  "route": [{"at": [0, 0, 5], "wait": 1}, {"at": [0, 0, 9]}],
                  "stops": ["Body", "."], "drop": "prefabs/coin"}],
  "children": [{"name": "Body", "components": [{"type": "Patrol"}],
                "children": [{"name": "Hand", "active": false}]}]
})";

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is global to the process. TearDown points it back at the real assets, because
        // the temporary folder belongs to this one test.
        engine::Resources::setRoot(dir.path());
        dir.write("Prefabs/Guard.json", kGuard);
    }
    void TearDown() override { engine::Resources::setRoot(RUNNER_SOURCE_DIR "/assets"); }
    // Declared before the engine, so the folder is removed only after the engine is gone.
    TempDir dir;
    engine::Engine engine;
};

TEST_F(TemplateTest, FieldsAndReferencesComeFromJson) {
    auto* guard = engine.instantiate("prefabs/GUARD"); // names ignore case
    ASSERT_NE(guard, nullptr);
    auto* p = guard->getComponent<Patrol>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(guard->tag(), "Enemy");
    EXPECT_EQ(guard->layer(), 4);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->laps, 3);
    EXPECT_TRUE(p->loop);
    EXPECT_EQ(p->label, "north");
    // The last two digits of "#ff000080" are the alpha: hex 80 is 128 of 255.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6f);
    // Halfway between the keys (0, 0) and (1, 10).
    EXPECT_NEAR(p->ease.evaluate(0.5f), 5.0f, 1e-4f);
    EXPECT_EQ(p->target.get(), guard->findPath("Body/Hand"));
    EXPECT_EQ(p->buddy.get(), guard->findPath("Body")->getComponent<Patrol>());
    ASSERT_EQ(p->route.size(), 2u);
    EXPECT_FLOAT_EQ(p->route[1].at.z, 9.0f);
    ASSERT_EQ(p->stops.size(), 2u);
    EXPECT_EQ(p->stops[1].get(), guard);
    EXPECT_EQ(p->drop.path(), "prefabs/coin");
    EXPECT_TRUE(p->awakeSawTarget) << "references are resolved before awake";
    EXPECT_FALSE(guard->findPath("Body/Hand")->activeSelf());
}

TEST_F(TemplateTest, CloningRemapsInnerReferencesAndKeepsOuterOnes) {
    auto& outside = engine.createObject("Outside");
    auto* guard = engine.instantiate("Prefabs/Guard");
    ASSERT_NE(guard, nullptr);
    auto* body = guard->findPath("Body")->getComponent<Patrol>();
    // Points out of the guard's own tree before the copy is made, so the clone has one reference
    // of each kind.
    body->target = engine::Ref<engine::GameObject>(outside);
    auto& copy = engine.instantiate(*guard);
    auto* p = copy.getComponent<Patrol>();
    ASSERT_NE(p, nullptr);
    // Without the remapping the copy would still point at the hand of the first guard, and changes
    // to one would reach into the other.
    EXPECT_EQ(p->target.get(), copy.findPath("Body/Hand")) << "inner reference follows the copy";
    EXPECT_EQ(p->buddy.get(), copy.findPath("Body")->getComponent<Patrol>());
    EXPECT_EQ(p->stops[1].get(), &copy);
    EXPECT_EQ(copy.findPath("Body")->getComponent<Patrol>()->target.get(), &outside)
        << "outer reference kept";
    EXPECT_FLOAT_EQ(p->route[0].wait, 1.0f);
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(TemplateTest, InstantiatingUnderAParentKeepsTheLocalPose) {
    auto& parent = engine.createObject("Track");
    parent.transform().setPosition({100, 0, 0});
    auto* guard = engine.instantiate("Prefabs/Guard", &parent);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->parent(), &parent);
    // The template's position (1, 2, 3) counts as local: 100 from the parent plus 1 gives 101.
    EXPECT_NEAR(guard->transform().position().x, 101.0f, 1e-4f);
    parent.setLayerRecursively(3);
    // Hand is inactive and two levels down, and the layer must reach it all the same.
    EXPECT_EQ(guard->findPath("Body/Hand")->layer(), 3);
}

// expectInError is a piece of text that the first logged message must contain, next to the file
// name.
struct BadCase {
    const char* name;
    const char* json;
    const char* expectInError;
};

// Children nested ten thousand deep, enough to take the stack of a recursive reader.
const char* deeplyNested() {
    // Static, because the test table keeps only the pointer, and the text has to outlive this
    // call.
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 10000; ++i) {
            t += R"({"children": [)";
        }
        // Closes what the first loop opened, so the text is valid JSON and is refused for its
        // depth, not for its syntax.
        for (int i = 0; i < 10000; ++i) {
            t += "]}";
        }
        return t;
    }();
    return text.c_str();
}

// Takes the temporary folder and the engine from TemplateTest and adds the table row as parameter.
class BadTemplateTest : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplateTest, ErrorNamesFileAndPlaceAndSkipsTheObject) {
    dir.write("Prefabs/Bad.json", GetParam().json);
    engine::LogCapture log;
    auto* made = engine.instantiate("Prefabs/Bad");
    EXPECT_EQ(made, nullptr);
    ASSERT_GE(log.count(engine::LogLevel::Error), 1u);
    // Looks at the first captured line of whatever level, so the error must be logged before
    // anything else.
    const std::string& line = log.lines().front().text;
    EXPECT_NE(line.find("Bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().expectInError), std::string::npos) << line;
}

// Positions count from 1. The text of NotJson is nine characters long, so the missing value is
// reported at column 10, and the number in NumberBeyondADouble begins at column 15. Once the text
// parses, the place is given as a path: "/components/0" is the first component of the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(BadCase{"NotJson", "{\"name\": ", "line 1, column 10"},
                      BadCase{"NumberBeyondADouble", R"({"position": [1e999, 0, 0]})", "line 1, column 15"},
                      BadCase{"NamesItself", R"({"template": "Prefabs/Bad"})", "contains itself"},
                      BadCase{"NestedTooDeep", deeplyNested(), "nested deeper than"},
                      BadCase{"UnknownComponent", R"({"components": [{"type": "Nope"}]})", "/components/0"},
                      BadCase{"UnknownField", R"({"components": [{"type": "Patrol", "sped": 1}]})", "sped"},
                      BadCase{"WrongType", R"({"components": [{"type": "Patrol", "speed": "fast"}]})",
                              "/components/0/speed"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TemplateTest, TemplatesThatNameEachOtherAreSkippedWithTheChainNamed) {
    // A brings in B, and B asks for A again while A is still being built. Only that inner A is
    // dropped, so B and its other child remain.
    dir.write("Prefabs/A.json", R"({"name": "A", "children": [{"template": "Prefabs/B"}]})");
    dir.write("Prefabs/B.json",
              R"({"name": "B", "children": [{"template": "Prefabs/A"}, {"name": "Kept"}]})");
    engine::LogCapture log;
    auto* made = engine.instantiate("Prefabs/A");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(log.contains("contains itself"));
    EXPECT_TRUE(log.contains("A.json -> "));
    EXPECT_NE(made->findPath("B/Kept"), nullptr) << "only the looping child is left out";
}

TEST_F(TemplateTest, ABadChildIsSkippedAndItsSiblingsStay) {
    dir.write("Prefabs/Half.json", R"({"name": "Root", "children": [
        {"name": "Good"}, {"name": "Broken", "components": [{"type": "Nope"}]}, {"name": "AlsoGood"}]})");
    engine::LogCapture log;
    auto* made = engine.instantiate("Prefabs/Half");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->childCount(), 2u);
    // The path counts children from 0, so the broken second child is number 1. The two good ones
    // around it are kept.
    EXPECT_TRUE(log.contains("/children/1/components/0"));
}

TEST_F(TemplateTest, SceneLoadsOverFramesWithProgress) {
    std::string objects;
    for (int i = 0; i < 20; ++i) {
        // Makes Box0 to Box19, with a comma before each one but the first.
        objects += (i ? "," : "") + std::string(R"({"name": "Box)") + std::to_string(i) + "\"}";
    }
    dir.write("Scenes/Yard.json",
              R"({"settings": {"fog": true}, "objects": [)" + objects +
                  R"(, {"name": "Watcher", "components": [{"type": "Patrol", "target": "Box3"}]}]})");
    // A missing scene is reported at once by a null result, not later through the operation.
    EXPECT_EQ(engine.loadSceneAsync("Missing"), nullptr);
    auto op = engine.loadSceneAsync("Yard");
    ASSERT_NE(op, nullptr);
    int done = 0;
    // Subscribed before the first step, so the completion cannot be missed. The counter shows that
    // it is raised once.
    op->completed.subscribe([&] { ++done; });
    engine.step(0.016f);
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_EQ(engine.find("Box0"), nullptr) << "objects appear when the load completes";
    // The load is still open after one step and must be complete after four.
    engine.stepFrames(3, 0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(done, 1);
    auto* scene = engine.findScene("Yard");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->settings()["fog"].get<bool>());
    auto* watcher = engine.find("Watcher");
    ASSERT_NE(watcher, nullptr);
    // In a scene file a reference can name another object at the top level, here one listed well
    // before the watcher.
    EXPECT_EQ(watcher->getComponent<Patrol>()->target.get(), engine.find("Box3"));
    engine.unloadScene("Yard");
    // The step gives the unloaded objects the end of a frame at which to go.
    engine.step(0.016f);
    EXPECT_EQ(engine.find("Watcher"), nullptr);
    EXPECT_EQ(engine.findScene("Yard"), nullptr);
}

} // namespace
