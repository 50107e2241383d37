/*
 * Drives an Animator through small state machines and checks which state it is in, which behaviour
 * callbacks it makes and in what order, and where the clips put the body. MachineRig joins a rig,
 * the machine from screenMachine and one journal that the behaviours of all three states write to,
 * so a single vector shows the order across states. Where exact steps matter the animator is
 * disabled first and moved by calling update; other tests leave it enabled and step the engine.
 * Machines are built both in code and from JSON.
 */
#include "engine/anim/Animator.h"

#include "AnimRig.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorStateInfo;
using json = nlohmann::ordered_json;

// Writes what the machine tells it into a shared journal.
class Journal : public engine::StateMachineBehaviour {
public:
    explicit Journal(std::vector<std::string>& out) : out_(out) {}
    void onStateEnter(Animator&, const AnimatorStateInfo& i, int) override {
        out_.push_back("enter " + std::string(i.name));
    }
    void onStateUpdate(Animator&, const AnimatorStateInfo& i, int) override {
        out_.push_back("update " + std::string(i.name));
    }
    void onStateExit(Animator&, const AnimatorStateInfo& i, int) override {
        out_.push_back("exit " + std::string(i.name));
    }

private:
    // A reference, so that several Journal instances append to the same vector and the order
    // between states is kept.
    std::vector<std::string>& out_;
};

// Fires once when its state has played past a point; the flag belongs to the instance.
class ThresholdBehaviour : public engine::StateMachineBehaviour {
    ENGINE_STATE_BEHAVIOUR(ThresholdBehaviour)
    float normalizedTime = 0.6f;
    int fired = 0;
    // Never set back, so one instance fires at most once even if its state is entered again.
    bool done = false;
    // Makes the threshold settable from a machine's JSON, where "fields" replaces the 0.6 given
    // above.
    void fields(engine::FieldVisitor& v) override { v("normalizedTime", normalizedTime); }
    void onStateUpdate(Animator&, const AnimatorStateInfo& i, int) override {
        if (!done && i.normalizedTime >= normalizedTime) {
            done = true;
            ++fired;
        }
    }
};
// The JSON machine further down names this type by its string, which is why it has to be
// registered.
ENGINE_REGISTER_STATE_BEHAVIOUR(ThresholdBehaviour);

// Enter (1 s) -trigger-> Exit (0.5 s) -at its end-> Hidden.
std::shared_ptr<AnimatorController> screenMachine() {
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("trigger", engine::AnimatorParameterType::Trigger);
    // addState returns the index that the transitions use as from and to. No default state is
    // named here, and the machine starts in this first one.
    int enter = c->addState("Enter", 1);
    int exit = c->addState("Exit", 0.5f);
    int hidden = c->addState("Hidden", 0);
    AnimatorController::Transition toExit;
    toExit.from = enter;
    toExit.to = exit;
    toExit.conditions.push_back({"trigger", engine::AnimatorConditionMode::If, 0});
    c->addTransition(toExit);
    AnimatorController::Transition toHidden;
    toHidden.from = exit;
    toHidden.to = hidden;
    toHidden.hasExitTime = true;
    // Counted in plays of the state, not in seconds: 1 means one full play, which for Exit is 0.5
    // s. The transition has no conditions, so time alone triggers it.
    toHidden.exitTime = 1;
    c->addTransition(toHidden);
    return c;
}

struct MachineRig {
    AnimRig rig;
    // Initialised from rig, so rig must stay declared above it.
    Animator& animator = rig.root.addComponent<Animator>();
    std::vector<std::string> journal;
    MachineRig() {
        // The controller goes in before the behaviours, because they are attached to its states by
        // name.
        animator.setController(screenMachine());
        for (const char* s : {"Enter", "Exit", "Hidden"}) {
            animator.addBehaviour(s, std::make_unique<Journal>(journal));
        }
    }
};

TEST(AnimatorTest, TriggerTakesTheTransitionAndExitComesBeforeEnter) {
    MachineRig m;
    // Keeps engine frames out of it; update still works on a disabled animator.
    m.animator.setEnabled(false);
    m.animator.update(0.1f);
    // The first update both enters the start state and updates it.
    EXPECT_EQ(m.journal, (std::vector<std::string>{"enter Enter", "update Enter"}));
    m.journal.clear();
    m.animator.setTrigger("trigger");
    m.animator.update(0.1f);
    // A state is updated before its transition is taken. Exit is only entered in this call; its
    // first update comes with the next one.
    EXPECT_EQ(m.journal, (std::vector<std::string>{"update Enter", "exit Enter", "enter Exit"}));
    EXPECT_TRUE(m.animator.getCurrentStateInfo(0).isName("Exit"));
    m.journal.clear();
    // Exit is 0.5 s long, so the two steps bring it to 0.6 and then 1.2 plays, and the second one
    // crosses the exit time of 1.
    m.animator.update(0.3f);
    m.animator.update(0.3f);
    // 0.1 s past the exit point carries into Hidden, which is updated at once.
    EXPECT_EQ(m.journal, (std::vector<std::string>{"update Exit", "update Exit", "exit Exit", "enter Hidden",
                                                   "update Hidden"}));
    m.journal.clear();
    m.animator.update(0.1f);
    EXPECT_EQ(m.journal, (std::vector<std::string>{"update Hidden"})) << "the trigger was used up";
}

TEST(AnimatorTest, EveryStateIsUpdatedBeforeItIsLeftEvenOnHugeSteps) {
    MachineRig m;
    m.animator.setEnabled(false);
    m.animator.setTrigger("trigger");
    // Ten seconds would cover Enter and Exit together, yet the call stops at "enter Exit": a
    // transition taken on a trigger passes no leftover time on. The second call plays Exit past
    // its end and does carry on into Hidden.
    m.animator.update(10);
    m.animator.update(10);
    EXPECT_EQ(m.journal,
              (std::vector<std::string>{"enter Enter", "update Enter", "exit Enter", "enter Exit",
                                        "update Exit", "exit Exit", "enter Hidden", "update Hidden"}));
}

TEST(AnimatorTest, RunsByItselfWhenEnabledAndStartsOverWhenEnabledAgain) {
    MachineRig m;
    m.rig.engine.stepFrames(3, 0.25f);
    EXPECT_NEAR(m.animator.getCurrentStateInfo().normalizedTime, 0.75f, 1e-4f);
    m.animator.setEnabled(false);
    m.rig.engine.stepFrames(3, 0.25f);
    EXPECT_NEAR(m.animator.getCurrentStateInfo().normalizedTime, 0.75f, 1e-4f)
        << "a disabled animator stands still";
    m.animator.update(1); // moved on by hand
    // Normalized time is not wrapped or clamped: 0.75 + 1 gives 1.75, as Enter can be left only by
    // the trigger.
    EXPECT_NEAR(m.animator.getCurrentStateInfo().normalizedTime, 1.75f, 1e-4f);
    // Set before enabling on purpose. Were it to survive the rebind, the step below would move the
    // machine to Exit.
    m.animator.setTrigger("trigger");
    m.animator.setEnabled(true);
    AnimatorStateInfo info = m.animator.getCurrentStateInfo();
    EXPECT_TRUE(info.isName("Enter"));
    EXPECT_EQ(info.normalizedTime, 0);
    m.rig.engine.step(0.1f);
    EXPECT_TRUE(m.animator.getCurrentStateInfo().isName("Enter")) << "parameters were reset with the rebind";
}

TEST(AnimatorTest, UnscaledModeRunsWhileTimeIsStopped) {
    // Normal mode is the control: with a time scale of 0 it must stay at 0, while the unscaled
    // mode advances by the full 0.25 s of a 1 s state.
    for (auto mode : {engine::AnimatorUpdateMode::Normal, engine::AnimatorUpdateMode::UnscaledTime}) {
        MachineRig m;
        m.animator.updateMode = mode;
        m.rig.engine.time().timeScale = 0;
        m.rig.engine.step(0.25f);
        EXPECT_NEAR(m.animator.getCurrentStateInfo().normalizedTime,
                    mode == engine::AnimatorUpdateMode::UnscaledTime ? 0.25f : 0, 1e-4f);
    }
}

TEST(AnimatorTest, ConditionsOnParameters) {
    // Type and mode are the strings used in JSON, so each case also covers the parsing of its
    // names.
    struct Case {
        const char* what;
        const char* type;
        const char* mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool moves;
    } cases[] = {
        {"bool set", "Bool", "If", 0, [](Animator& a) { a.setBool("p", true); }, true},
        {"bool clear", "Bool", "IfNot", 0, [](Animator& a) { a.setBool("p", true); }, false},
        {"float above", "Float", "Greater", 0.5f, [](Animator& a) { a.setFloat("p", 0.7f); }, true},
        {"float not below", "Float", "Less", 0.5f, [](Animator& a) { a.setFloat("p", 0.7f); }, false},
        {"int equal", "Int", "Equals", 3, [](Animator& a) { a.setInteger("p", 3); }, true},
        {"int differs", "Int", "NotEqual", 3, [](Animator& a) { a.setInteger("p", 3); }, false},
    };
    for (const auto& c : cases) {
        json doc = {
            {"parameters", {{{"name", "p"}, {"type", c.type}}}},
            {"states", {{{"name", "A"}, {"length", 1}}, {{"name", "B"}, {"length", 1}}}},
            {"transitions",
             {{{"from", "A"},
               {"to", "B"},
               {"conditions", {{{"parameter", "p"}, {"mode", c.mode}, {"threshold", c.threshold}}}}}}}};
        auto machine = AnimatorController::fromJson(doc, "test");
        ASSERT_TRUE(machine) << c.what;
        AnimRig rig;
        auto& a = rig.root.addComponent<Animator>();
        a.setController(std::make_shared<AnimatorController>(*machine));
        c.set(a);
        // B has no way out, so a second update cannot undo a move made in the first. In the cases
        // that must not move, A gets two chances to leave.
        a.update(0.1f);
        a.update(0.1f);
        EXPECT_EQ(a.getCurrentStateInfo().isName("B"), c.moves) << c.what;
    }
}

TEST(AnimatorTest, MachineFromJsonWithBehaviourFieldsAndAClip) {
    // Idle is the default although it is listed second, the transition starts from any state, and
    // its condition gives no mode, so the default mode has to work for a trigger.
    json doc = json::parse(R"({
        "parameters": [{"name": "trigger", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Show", "length": 2, "behaviours": [{"type": "ThresholdBehaviour", "fields": {"normalizedTime": 0.5}}]},
            {"name": "Idle", "length": 0}
        ],
        "transitions": [{"from": "Any", "to": "Show", "conditions": [{"parameter": "trigger"}]}]
    })");
    auto machine = AnimatorController::fromJson(doc, "screen");
    ASSERT_TRUE(machine);
    auto shared = std::make_shared<AnimatorController>(*machine);
    // The JSON gives Show no clip, so one is put in here, before the animator gets the controller.
    // The controller object itself is not const, only the view that states() gives.
    auto& state = const_cast<AnimatorController::State&>(shared->states()[0]);
    // Moves the body from 0 to 2 in 2 s, so its x equals the seconds played.
    state.clip = moveClip("show", {"Body"}, 0, 2, 2);
    MachineRig m;
    m.animator.setController(shared);
    // Fetched after setController, since the instance comes with the new machine.
    auto* b = m.animator.getBehaviour<ThresholdBehaviour>();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->normalizedTime, 0.5f);
    m.animator.setEnabled(false);
    m.animator.update(0.1f);
    EXPECT_TRUE(m.animator.getCurrentStateInfo().isName("Idle"));
    m.animator.setTrigger("trigger");
    m.animator.update(0.1f);
    EXPECT_TRUE(m.animator.getCurrentStateInfo().isName("Show"));
    // Six steps make 1.5 s of the 2 s state. The threshold of 0.5 is reached at 1.0 s, the fourth
    // step; the later steps are past it too, and the done flag keeps the count at 1.
    for (int i = 0; i < 6; ++i) {
        m.animator.update(0.25f);
    }
    EXPECT_EQ(b->fired, 1);
    EXPECT_NEAR(m.rig.x(m.rig.body), 1.5f, 1e-4f) << "the state's clip drives the pose";
}

TEST(AnimatorTest, BadMachinesAreRefusedWithAReason) {
    const char* bad[] = {
        R"({"states": []})",
        R"({"states": [{"name": "A"}, {"name": "A"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x"}]}]})",
        R"({"parameters": [{"name": "x", "type": "Colour"}], "states": [{"name": "A"}]})",
        R"({"states": [{"name": "A"}], "defaultState": "B"})",
    };
    for (const char* text : bad) {
        // A fresh capture for each text, so that exactly one error is demanded of every bad
        // machine and not a total.
        engine::LogCapture log;
        EXPECT_FALSE(AnimatorController::fromJson(json::parse(text), "bad")) << text;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1u) << text;
    }
}

TEST(AnimatorTest, UnknownParametersAndStatesAreHarmless) {
    MachineRig m;
    engine::LogCapture log;
    m.animator.setTrigger("nope");
    // The name exists but belongs to a Trigger, so this is a call of the wrong type rather than an
    // unknown name.
    m.animator.setFloat("trigger", 1);
    EXPECT_FALSE(m.animator.play("Nowhere"));
    EXPECT_TRUE(log.contains("no parameter \"nope\""));
    // Takes effect at once: the journal and the state info below change without an update in
    // between, and the state starts halfway through.
    EXPECT_TRUE(m.animator.play("Exit", 0.5f));
    EXPECT_EQ(m.journal.back(), "enter Exit");
    EXPECT_NEAR(m.animator.getCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
}

} // namespace

namespace {

TEST(AnimatorTest, TransitionWithADurationBlendsThePoses) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::State a;
    a.name = "A";
    // Both clips hold the body still, at 0 and at 4, so any x in between comes from the blend
    // weight alone.
    a.clip = moveClip("a", {"Body"}, 0, 0, 1);
    a.length = 1;
    AnimatorController::State b = a;
    b.name = "B";
    b.clip = moveClip("b", {"Body"}, 4, 4, 1);
    c->addState(a);
    c->addState(b);
    AnimatorController::Transition t;
    // Indices in the order of the addState calls.
    t.from = 0;
    t.to = 1;
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    t.duration = 0.4f;
    c->addTransition(t);
    AnimRig rig;
    auto& animator = rig.root.addComponent<Animator>();
    animator.setController(c);
    animator.setEnabled(false);
    animator.update(0.5f);
    // The target counts as the current state from the moment the blend starts, while its weight is
    // still 0.
    EXPECT_TRUE(animator.getCurrentStateInfo().isName("B"));
    EXPECT_TRUE(animator.isInTransition());
    EXPECT_NEAR(rig.x(rig.body), 0, 1e-4f);
    // 0.1 of the 0.4 blend gives B a weight of 0.25, and 0.25 * 4 = 1. The next 0.3 completes it.
    animator.update(0.1f);
    EXPECT_NEAR(rig.x(rig.body), 1, 1e-4f) << "a quarter of the way into B";
    animator.update(0.3f);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_NEAR(rig.x(rig.body), 4, 1e-4f);
}

} // namespace
