/*
 * Follows screens through showing, hiding and focus changes, with no animation, with a tween, with
 * an animator and with both. A screen recorded by the fixture lists the hooks it ran, and the
 * tests step time to see when each one comes. Hiding is the delicate part: TryHide may finish at
 * once or wait for an exit animation, and the Closed continuation belongs to the end of it. The
 * remaining tests cover the animator controller, which orders child animators and starts them
 * after the screen's own entrance.
 */
#include "ScreenFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "game/ui_framework/CoinKeyTopBox.h"
#include "game/ui_framework/UIAnimatorControllerNew.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct BaseScreenTest : ScreenFixture {
    TweenScale& addTween(RecordingScreen& s) {
        auto& t = s.gameObject().addComponent<TweenScale>();
        t.from = glm::vec3(0.5f);
        t.to = glm::vec3(1);
        t.duration = 0.2f;
        // Left off so that it doesn't play before the screen is shown.
        t.setEnabled(false);
        s.tween = &t;
        return t;
    }
    // Three child animators "c0".."c2" under the screen, handed to its animator controller.
    std::vector<Animator*> addChildAnimators(RecordingScreen& s, UIAnimatorControllerNew& ctrl) {
        std::vector<Animator*> children;
        for (const char* name : {"c0", "c1", "c2"}) {
            auto& a = engine.createObject(name, &s.gameObject()).addComponent<Animator>();
            // Children run the same state machine as the screen, so their entrance also lasts 0.5
            // s.
            a.setController(screenMachine());
            ctrl.AddAnimator(&a);
            children.push_back(&a);
        }
        return children;
    }
    UIAnimatorControllerNew& addAnimator(RecordingScreen& s) {
        auto& animator = s.gameObject().addComponent<Animator>();
        animator.setController(screenMachine());
        auto& ctrl = s.gameObject().addComponent<UIAnimatorControllerNew>();
        // The controller doesn't look for the screen's animator here; it is told which one is its
        // own.
        ctrl.self = &animator;
        s.animatorCtrl = &ctrl;
        return ctrl;
    }
    void prepare(RecordingScreen& s) {
        // Init comes before the object is switched off, because it records only colliders on
        // active objects. Tests attach tweens and animators first and call this last.
        s.Init();
        s.gameObject().setActive(false);
    }
};

TEST_F(BaseScreenTest, WithoutAnimationTheScreenHidesInsideTryHideAndRunsItsContinuationOnce) {
    auto& s = screen("Plain");
    prepare(s);
    s.Show();
    EXPECT_TRUE(s.isActive);
    EXPECT_TRUE(s.gameObject().activeSelf());

    int continued = 0;
    s.Closed = [&] {
        ++continued;
        // A continuation that sets a new one on the same screen loses it.
        s.Closed = [&] { continued += 100; };
    };
    s.TryHide();
    EXPECT_EQ(continued, 1) << "ran before TryHide returned";
    EXPECT_FALSE(s.isActive);
    EXPECT_FALSE(s.gameObject().activeSelf());
    // The whole list is compared, so it also shows that a screen without animation reports no
    // AfterShow.
    EXPECT_EQ(s.steps, (std::vector<std::string>{"PrepareHide", "Hide"}));
    EXPECT_FALSE(s.Closed);

    // The continuation may show the screen again from inside its own Hide.
    s.Show();
    // The screen has to stay active after TryHide returns, so its hidden state must be set before
    // the continuation runs. Set afterwards, it would undo this Show.
    s.Closed = [&] { s.Show(); };
    s.TryHide();
    EXPECT_TRUE(s.isActive);
    EXPECT_EQ(continued, 1);
}

TEST_F(BaseScreenTest, TweenRouteShowsForwardAndHidesWhenTheReverseEnds) {
    auto& s = screen("Tweened");
    auto& t = addTween(s);
    prepare(s);
    s.Show();
    EXPECT_EQ(s.count("AfterShow"), 0);
    stepSeconds(0.3f);
    EXPECT_EQ(s.count("AfterShow"), 1);
    EXPECT_FLOAT_EQ(t.tweenFactor(), 1.0f);

    bool closed = false;
    s.Closed = [&] { closed = true; };
    s.TryHide();
    EXPECT_EQ(s.steps.back(), "PrepareHide") << "at once, as the reverse starts";
    // The screen counts as active until the reversed tween ends, 0.2 s later.
    EXPECT_TRUE(s.isActive);
    stepSeconds(0.3f);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(s.isActive);
    EXPECT_EQ(s.count("Hide"), 1);

    // Finish callbacks are one-shot: a second showing reports AfterShow once more, not twice.
    s.Show();
    stepSeconds(0.3f);
    EXPECT_EQ(s.count("AfterShow"), 2);
    // A hide callback left over from the first round would have hidden the screen again here.
    EXPECT_EQ(s.count("Hide"), 1);
}

TEST_F(BaseScreenTest, AnimatorAndTweenBothEnterButOnlyTheAnimatorExits) {
    auto& s = screen("Both");
    auto& t = addTween(s);
    addAnimator(s);
    prepare(s);

    // The second round would expose callbacks that survived the first. Clearing the steps makes
    // the counts belong to one showing.
    for (int showing = 1; showing <= 2; ++showing) {
        s.steps.clear();
        s.Show();
        // The enter state lasts 0.5 s, so at 0.25 s it stands at 0.5, below the mark of 0.6 that
        // it reaches at 0.3 s. Each route reports AfterShow for itself, so the count goes from 1
        // to 2.
        stepSeconds(0.25f);
        EXPECT_EQ(s.count("AfterShow"), 1) << "the tween (0.2 s) has finished, the enter state is not at 0.6";
        stepSeconds(0.1f);
        EXPECT_EQ(s.count("AfterShow"), 2)
            << "the animator's enter state passed 0.6 (showing " << showing << ")";

        bool closed = false;
        s.Closed = [&] { closed = true; };
        s.TryHide();
        EXPECT_EQ(s.count("PrepareHide"), 0) << "the exit state has not had its first update yet";
        engine.stepFrames(2, kDt); // into the exit state, then its first update
        EXPECT_EQ(s.count("PrepareHide"), 1);
        EXPECT_EQ(s.count("Hide"), 0);
        // Had the tween been reversed, its factor would have started to fall by now.
        EXPECT_FLOAT_EQ(t.tweenFactor(), 1.0f) << "the tween is not played back on the animator route";
        stepSeconds(0.4f);
        EXPECT_TRUE(closed);
        EXPECT_EQ(s.count("PrepareHide"), 1);
        EXPECT_EQ(s.count("Hide"), 1);
        EXPECT_FALSE(s.gameObject().activeSelf());
    }
}

TEST_F(BaseScreenTest, AnimatorControllerWithoutItsOwnAnimatorHidesAtOnce) {
    auto& s = screen("NoSelf");
    auto& ctrl = s.gameObject().addComponent<UIAnimatorControllerNew>();
    // The controller is set but its self stays empty, so there is no exit state to wait for and
    // Closed runs inside TryHide.
    s.animatorCtrl = &ctrl;
    prepare(s);
    s.Show();
    bool closed = false;
    s.Closed = [&] { closed = true; };
    s.TryHide();
    EXPECT_TRUE(closed);
}

TEST_F(BaseScreenTest, NestedFocusLossRestoresOnlyTheButtonsThatWereOn) {
    auto& s = screen("Menu", UIScreenType::FrontUI);
    auto makeButton = [&](const char* name, bool enabled) -> UIHitRect& {
        auto& o = engine.createObject(name, &s.gameObject());
        auto& hit = o.addComponent<UIHitRect>();
        o.addComponent<UIButton>();
        hit.setEnabled(enabled);
        return hit;
    };
    auto& play = makeButton("Play", true);
    auto& shop = makeButton("Shop", true);
    auto& locked = makeButton("Locked", false);
    auto& hiddenChild = engine.createObject("Hidden", &s.gameObject());
    hiddenChild.addComponent<UIHitRect>();
    hiddenChild.setActive(false);
    s.Init();
    // "Locked" is counted although its collider is off: the object's activity decides, not the
    // collider's own switch.
    EXPECT_EQ(s.colliders.size(), 3u) << "only colliders on active objects are recorded";

    int lost = 0;
    auto& tool = UIScreenExtend::UIScreenTool::Instance();
    tool.ScreenLooseFocusEvent.subscribe([&](UIScreenType type) { lost += type == UIScreenType::FrontUI; });
    s.LooseFocus();
    // The second call must not record states again. It would find each button off, and GainFocus
    // would then have nothing to turn back on. One GainFocus undoes both calls.
    s.LooseFocus();
    EXPECT_EQ(lost, 2);
    EXPECT_FALSE(play.enabled());
    EXPECT_FALSE(shop.enabled());
    s.GainFocus();
    EXPECT_TRUE(play.enabled());
    EXPECT_TRUE(shop.enabled());
    EXPECT_FALSE(locked.enabled()) << "was off before the first LooseFocus";
    EXPECT_EQ(play.gameObject().getComponent<UIButton>()->state(), UIButtonState::Normal);
}

TEST(BaseScreenStatics, IsOutOfProportionOnlyAboveSixteenByNine) {
    struct Case {
        int width, height;
        bool tall;
    };
    // The ratio is height over width. 1920 / 1080 is exactly 16:9 and doesn't count, 2340 / 1080
    // is about 2.17 and does, and a screen of no size gives false.
    for (Case c : {Case{1080, 1920, false}, Case{720, 1280, false}, Case{1080, 2340, true},
                   Case{1440, 3120, true}, Case{1920, 1080, false}, Case{0, 0, false}}) {
        engine::Screen::setSize(c.width, c.height);
        EXPECT_EQ(UIBaseScreenNew::IsOutOfProportion(), c.tall) << c.width << " x " << c.height;
    }
    // The screen size is shared by the whole program, so it is put back for the tests that follow.
    engine::Screen::setSize(720, 1280);
}

TEST_F(BaseScreenTest, OrderAnimatorsSwapsEachIndexWithItsOrderInTurn) {
    auto& host = engine.createObject("Children", root);
    std::vector<Animator*> made;
    auto& ctrl = host.addComponent<UIAnimatorControllerNew>();
    for (const char* name : {"a", "b", "c"}) {
        made.push_back(&engine.createObject(name, &host).addComponent<Animator>());
        ctrl.AddAnimator(made.back());
    }
    // An animator already in the list and a null are both ignored, so the size stays at three.
    ctrl.AddAnimator(made[0]);
    ctrl.AddAnimator(nullptr);
    ASSERT_EQ(ctrl.animators.size(), 3u);

    // Swaps run in place, one after another: abc becomes cba (0 with 2), then bca (1 with 0), then
    // bac (2 with 1). Reading the list as a plain permutation would give cab.
    ctrl.OrderAnimators({2, 0, 1});
    auto names = [&] {
        std::string out;
        for (auto& a : ctrl.animators) {
            out += a->gameObject().name();
        }
        return out;
    };
    EXPECT_EQ(names(), "bac");
    ctrl.OrderAnimators({7, -1});
    EXPECT_EQ(names(), "bac") << "orders outside the list are skipped";
    ctrl.OrderAnimators({});
    EXPECT_EQ(names(), "bac");
}

TEST_F(BaseScreenTest, ChildAnimatorsAreHeldThenStartedOneAfterAnother) {
    auto& s = screen("WithChildren");
    auto& ctrl = addAnimator(s);
    std::vector<Animator*> children = addChildAnimators(s, ctrl);
    ctrl.interval = 0.5f;
    prepare(s);
    s.Show();
    for (auto* c : children) {
        EXPECT_FALSE(c->enabled()) << "held until the screen's own entrance is far enough";
    }
    // The screen's entrance passes 0.6 of its 0.5 s at 0.3 s, which releases the first child. Each
    // further child follows after 0.5 s * 0.5 = 0.25 s, within the 0.3 s stepped here.
    stepSeconds(0.32f);
    EXPECT_TRUE(children[0]->enabled());
    EXPECT_FALSE(children[1]->enabled());
    stepSeconds(0.3f); // the first child's state (0.5 s) times the interval
    EXPECT_TRUE(children[1]->enabled());
    stepSeconds(0.3f);
    EXPECT_TRUE(children[2]->enabled());
}

TEST_F(BaseScreenTest, ImmediateChildrenPastTheLimitAreBroughtToTheirEnd) {
    auto& s = screen("Limited");
    auto& ctrl = addAnimator(s);
    std::vector<Animator*> children = addChildAnimators(s, ctrl);
    ctrl.immediately = true;
    ctrl.limit = true;
    ctrl.limitCount = 1;
    prepare(s);
    s.Show();
    stepSeconds(0.32f);
    // Immediate start turns the children on together; the limit decides only which of them play
    // their entrance.
    for (auto* c : children) {
        EXPECT_TRUE(c->enabled());
    }
    // A child that has left the enter state counts as finished, as does one that has played it to
    // its full length.
    auto atEnd = [](Animator* a) {
        auto info = a->getCurrentStateInfo();
        return !info.isName("Enter") || info.normalizedTime >= 1.0f;
    };
    EXPECT_FALSE(atEnd(children[0])) << "within the limit: plays its entrance";
    EXPECT_TRUE(atEnd(children[1]));
    EXPECT_TRUE(atEnd(children[2]));
}

TEST_F(BaseScreenTest, CoinKeyTopBoxIsMadeOnceFromItsTemplate) {
    auto& s = screen("Shop");
    CoinKeyTopBox* box = s.OpenCoinKeybox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject().isChildOf(s.gameObject()));
    EXPECT_EQ(s.OpenCoinKeybox(), box);
    // The count shows that the second call made no further box besides the one it returned.
    EXPECT_EQ(s.gameObject().getComponentsInChildren<CoinKeyTopBox>(true).size(), 1u);
}

} // namespace
