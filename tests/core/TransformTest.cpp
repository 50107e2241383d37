/*
 * Checks the transform tree of the engine: angle conversion, points mapped through parents,
 * look-at, and above all how a change spreads to the nodes below it. A change is followed in two
 * ways, by a version number that moves between two reads and by observers that are called. The
 * fixture tests share a chain of three nodes with a counting listener on each and step through
 * chosen orders of reading, moving and reparenting. The last test makes random changes and
 * compares the versions, the listeners and the world matrices with a simple model kept beside the
 * engine.
 */
#include "engine/core/Engine.h"
#include "engine/core/TransformObserver.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The rotations are compared, not the angles, because different angles can name one rotation: 300
// and -60 degrees about x are the same turn.
TEST(TransformTest, EulerRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 170, 5}, {300, 45, 270}, {0, 359, 0}};
    for (auto e : cases) {
        glm::quat q = engine::Transform::euler(e);
        glm::quat back = engine::Transform::euler(engine::Transform::toEuler(q));
        // For unit quaternions a dot product of 1 or -1 means the same rotation, since q and -q
        // turn alike; hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(TransformTest, PointsAndDirectionsThroughParents) {
    engine::Engine e;
    auto& parent = e.createObject("P");
    parent.transform().setLocalPosition({1, 2, 3});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = e.createObject("C", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    // The parent's scale stretches the child's offset before the parent's position is added: 1 + 2
    // * 1 = 3.
    EXPECT_NEAR(child.transform().position().x, 3.0f, 1e-5f);
    // In the parent's space the point is (1, 1, 0); scaled by 2 and moved by (1, 2, 3) it ends at
    // (3, 4, 3). The inverse must lead back to y = 1.
    glm::vec3 p = child.transform().transformPoint({0, 1, 0});
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    glm::vec3 back = child.transform().inverseTransformPoint(p);
    EXPECT_NEAR(back.y, 1.0f, 1e-5f);
    // The child was already read at x = 3, so a stale world position would show here; the fresh
    // one is 0 + 2 * 1 = 2.
    parent.transform().setLocalPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 2.0f, 1e-5f) << "moving a parent moves its children";
}

TEST(TransformTest, LookAtFacesTheTarget) {
    engine::Engine e;
    auto& cam = e.createObject("Cam");
    cam.transform().setPosition({0, 5, -10});
    cam.transform().lookAt({0, 0, 0});
    glm::vec3 f = cam.transform().forward();
    glm::vec3 want = glm::normalize(glm::vec3(0, -5, 10));
    EXPECT_NEAR(glm::dot(f, want), 1.0f, 1e-4f);
    EXPECT_GT(cam.transform().up().y, 0.0f);
    EXPECT_NEAR(cam.transform().right().x, 1.0f, 1e-4f) << "left-handed: right is +x when facing +z";
}

// The callback counts and reads nothing back, so being notified does not itself count as a look at
// the transform.
struct Listener final : engine::TransformObserver {
    int heard = 0;
    void transformChanged() override { ++heard; }
};

// A chain Root > Mid > Leaf with a listener on each, as a renderer or collider would sit.
class TransformChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < 3; ++i) {
            chain[i] = &e.createObject("n" + std::to_string(i), i ? chain[i - 1] : nullptr);
            chain[i]->transform().addObserver(listeners[i]);
        }
    }
    // The listeners are declared after the engine and so are destroyed before it; they are
    // detached here so that none is still registered once it is gone.
    void TearDown() override {
        for (std::size_t i = 0; i < 3; ++i) {
            chain[i]->transform().removeObserver(listeners[i]);
        }
    }
    engine::Transform& at(std::size_t i) { return chain[i]->transform(); }

    engine::Engine e;
    engine::GameObject* chain[3] = {};
    Listener listeners[3];
};

// The root is moved at different points between reads of the leaf, since what has been read
// decides which nodes are still waiting for a look.
TEST_F(TransformChangeTest, AnAncestorsMoveReachesWhatWasReadBelow) {
    const unsigned leafBefore = at(2).version();
    const int heardBefore = listeners[2].heard;
    at(0).setLocalPosition({1, 0, 0});
    at(0).setLocalPosition({2, 0, 0});
    EXPECT_NE(at(2).version(), leafBefore) << "moved twice without a read still reads as moved";
    // Two moves without a read may be merged into one call, so this asks for more calls than
    // before and not for two.
    EXPECT_GT(listeners[2].heard, heardBefore);
    EXPECT_EQ(at(2).position(), glm::vec3(2, 0, 0));

    // Only the leaf looked: the root and the middle node were unseen when the leaf was read.
    const unsigned leafRead = at(2).version();
    const int heardAtRead = listeners[2].heard;
    at(0).setLocalPosition({3, 0, 0});
    EXPECT_NE(at(2).version(), leafRead) << "an unseen ancestor must not swallow a move below a read";
    EXPECT_GT(listeners[2].heard, heardAtRead);
    EXPECT_EQ(at(2).position(), glm::vec3(3, 0, 0));

    // A move of the leaf itself after the middle node was read, and a move of the middle.
    const unsigned leafAgain = at(2).version();
    // Reading the middle node leaves the nodes of the chain freshly read before the leaf alone is
    // moved.
    at(1).localToWorld();
    at(2).setLocalPosition({0, 1, 0});
    EXPECT_NE(at(2).version(), leafAgain);
    const unsigned rootSeen = at(0).version();
    at(1).setLocalPosition({0, 0, 1});
    EXPECT_EQ(at(0).version(), rootSeen) << "a child's move leaves its parent alone";
    // The three local offsets add up: (3, 0, 0) of the root, (0, 0, 1) of the middle and (0, 1, 0)
    // of the leaf.
    EXPECT_EQ(at(2).position(), glm::vec3(3, 1, 1));
}

// Looking at world values, on the leaf or above it, must not pass for a change.
TEST_F(TransformChangeTest, NothingMovesWithoutAChange) {
    const unsigned v = at(2).version();
    const int heard = listeners[2].heard;
    at(2).position();
    at(1).rotation();
    EXPECT_EQ(at(2).version(), v);
    EXPECT_EQ(listeners[2].heard, heard);
}

TEST_F(TransformChangeTest, ReparentingMovesTheSubtreeAndFollowsTheNewParent) {
    auto& other = e.createObject("Other");
    other.transform().setLocalPosition({0, 10, 0});
    const unsigned leaf = at(2).version();
    const int heard = listeners[2].heard;
    // With false the subtree takes its place from the new parent's pose: the leaf goes from the
    // origin to (0, 10, 0) instead of staying where it was.
    chain[1]->setParent(&other, false);
    EXPECT_NE(at(2).version(), leaf);
    EXPECT_GT(listeners[2].heard, heard);
    EXPECT_EQ(at(2).position(), glm::vec3(0, 10, 0));

    const unsigned under = at(2).version();
    const int heardUnder = listeners[2].heard;
    at(0).setLocalPosition({5, 0, 0});
    EXPECT_EQ(at(2).version(), under) << "the old parent is no ancestor any more";
    EXPECT_EQ(listeners[2].heard, heardUnder);
    other.transform().setLocalPosition({0, 20, 0});
    EXPECT_NE(at(2).version(), under);
    EXPECT_EQ(at(2).position(), glm::vec3(0, 20, 0));
}

TEST_F(TransformChangeTest, NewChildrenAndNewObserversOfAnUnseenNodeHearTheNextMove) {
    at(0).setLocalPosition({1, 0, 0}); // the chain is unseen now
    auto& late = e.createObject("Late", chain[2]);
    // This read makes the new child's version a valid starting point although its ancestors had
    // moved unread before it was added.
    const unsigned v = late.transform().version();
    Listener newcomer;
    at(1).addObserver(newcomer);
    at(0).setLocalPosition({2, 0, 0});
    EXPECT_NE(late.transform().version(), v);
    EXPECT_EQ(late.transform().position(), glm::vec3(2, 0, 0));
    // Exactly one: registering does not call the observer, and the single move after it does.
    EXPECT_EQ(newcomer.heard, 1);
    at(1).removeObserver(newcomer);
}

TEST_F(TransformChangeTest, EveryListenerOfADeepSubtreeHearsOncePerLook) {
    // A skeleton-like tree: a spine of bones, each with an attachment that has a listener.
    std::vector<engine::GameObject*> bones;
    // Sized once and not grown afterwards, because the listeners are registered by reference and
    // must keep their addresses.
    std::vector<Listener> heard(24);
    engine::GameObject* up = chain[2];
    for (std::size_t i = 0; i < heard.size(); ++i) {
        auto& bone = e.createObject("b", up);
        bone.transform().addObserver(heard[i]);
        bones.push_back(&bone);
        // Each third bone becomes the parent of the next three, so 24 bones make eight levels: 0
        // to 2 hang on the leaf, 3 to 5 on bone 2, and so on.
        up = i % 3 == 2 ? &bone : up;
    }
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<int> before;
        for (auto& l : heard) {
            before.push_back(l.heard);
        }
        // Many writes reach one bone per frame. Bone 23 is touched by the root's move, its own
        // rotation and those of its seven bone ancestors, yet it must hear one call. Frame 0
        // writes zero values and is still expected to notify.
        at(0).setLocalPosition({float(frame), 0, 0});
        for (auto* bone : bones) {
            bone->transform().setLocalRotation(engine::Transform::euler({0, float(frame * 10), 0}));
        }
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].heard, before[i] + 1) << "bone " << i << " frame " << frame;
            // The look ends this bone's round, so that the next frame's writes are due to notify
            // it again.
            bones[i]->transform().localToWorld(); // the skinning's look
        }
    }
    for (std::size_t i = 0; i < heard.size(); ++i) {
        bones[i]->transform().removeObserver(heard[i]);
    }
}

// Scale applies first, then rotation, then translation. The order matters down to the last bit, as
// the result is compared by memory.
glm::mat4 localMatrix(const engine::Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

// Multiplies from the root downwards, (root * middle) * leaf. Floating-point products depend on
// their grouping, so another order could differ in the last bits.
glm::mat4 worldFromScratch(const engine::Transform& t) {
    const engine::Transform* p = t.parent();
    return p ? worldFromScratch(*p) * localMatrix(t) : localMatrix(t);
}

// A node counts as its own ancestor here, so a moved node is marked together with its subtree.
bool isAncestorOrSelf(const engine::GameObject* a, const engine::GameObject* of) {
    for (; of; of = of->parent()) {
        if (of == a) {
            return true;
        }
    }
    return false;
}

// Random moves, reads, new children and reparenting against a plain model: a version moves
// between two reads exactly when this node or an ancestor changed, its listener heard of it,
// and the world matrix is the one worked out from the local poses, bit for bit.
TEST(TransformModelTest, RandomChangesAndLooksMatchAPlainModel) {
    engine::Engine e;
    struct Node {
        engine::GameObject* object;
        // Held by pointer so that the registered listener stays in place when the vector of nodes
        // grows and moves its elements.
        std::unique_ptr<Listener> listener;
        // Set by a change to this node or an ancestor since the last version read, and cleared by
        // that read. The last values below mean something once read is true.
        bool changed = false;
        bool read = false;
        unsigned lastVersion = 0;
        int lastHeard = 0;
    };
    std::vector<Node> nodes;
    // The fixed seed repeats the same sequence from run to run, so a failing step can be reached
    // again.
    std::mt19937 rng(12345);
    // Gives 0 to n - 1; n must be at least 1, or the upper bound wraps around. coin(3) is thus
    // true for 0, 1 and 2, three times in ten.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    auto coin = [&](int inTen) { return static_cast<int>(pick(10)) < inTen; };
    auto value = [&] { return std::uniform_real_distribution<float>(-3, 3)(rng); };
    auto add = [&](engine::GameObject* parent) {
        Node n{&e.createObject("n", parent), std::make_unique<Listener>()};
        n.object->transform().addObserver(*n.listener);
        nodes.push_back(std::move(n));
    };
    auto changed = [&](const engine::GameObject* moved) {
        for (Node& n : nodes) {
            n.changed = n.changed || isAncestorOrSelf(moved, n.object);
        }
    };
    for (int i = 0; i < 4; ++i) {
        add(nullptr);
    }
    for (int step = 0; step < 20000; ++step) {
        // add() in case 0 may reallocate the vector, after which this reference must not be used.
        Node& n = nodes[pick(nodes.size())];
        engine::Transform& t = n.object->transform();
        switch (pick(8)) {
        case 0:
            if (nodes.size() < 40) {
                add(n.object);
            }
            break;
        case 1: {
            engine::GameObject* to = coin(2) ? nullptr : nodes[pick(nodes.size())].object;
            engine::GameObject* from = n.object->parent();
            n.object->setParent(to, coin(5));
            // The target may be the node itself or one of its descendants. The model does not
            // predict what setParent makes of that; it marks a change when the parent really
            // differs afterwards.
            if (n.object->parent() != from) {
                changed(n.object);
            }
            break;
        }
        case 2:
            // Negative zero equals zero in a float comparison but has other bits, which the memory
            // comparison in case 5 sees.
            t.setLocalPosition({value(), value(), coin(3) ? -0.0f : value()});
            changed(n.object);
            break;
        case 3:
            t.setLocalRotation(coin(3) ? glm::quat(1, 0, 0, 0)
                                       : engine::Transform::euler({value() * 60, value() * 60, 0}));
            changed(n.object);
            break;
        case 4:
            // Gives 0.5 to 2 in steps of 0.5, and one time in ten 3 less, such as 2 - 3 = -1. Zero
            // cannot come up, while mirrored scales do.
            t.setLocalScale(glm::vec3(static_cast<float>(pick(4) + 1) * 0.5f - (coin(1) ? 3.0f : 0.0f)));
            changed(n.object);
            break;
        case 5: {
            const glm::mat4 want = worldFromScratch(t);
            ASSERT_EQ(0, std::memcmp(&t.localToWorld(), &want, sizeof want)) << "step " << step;
            break;
        }
        case 6:
            // A look the model does not record: it must not hide a pending change from the next
            // version check.
            t.rotation();
            break;
        default: {
            const unsigned v = t.version();
            // The first read has nothing to compare with and just records the values. After that,
            // version and listener must both have moved, or both stayed, as the model says.
            if (n.read) {
                ASSERT_EQ(v != n.lastVersion, n.changed) << "step " << step;
                ASSERT_EQ(n.listener->heard != n.lastHeard, n.changed) << "step " << step;
            }
            n.read = true;
            n.changed = false;
            n.lastVersion = v;
            n.lastHeard = n.listener->heard;
        }
        }
    }
    for (Node& n : nodes) {
        n.object->transform().removeObserver(*n.listener);
    }
}

} // namespace
