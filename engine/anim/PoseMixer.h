#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Float4.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Blends the values that clip states give the transforms under one object and writes
// the result. Each transform property is a channel; layers are folded in from the
// highest down, each taking at most the weight the layers above it left over, and any
// weight left at the end keeps the pose the transform had when it was first bound.
// Channels that nothing drives in a frame are not written, so code may move them.
class PoseMixer {
public:
    void setRoot(GameObject* root);
    GameObject* root() const { return root_.get(); }
    // Bumped whenever bindings become stale; states compare it with what they bound to.
    std::uint32_t version() const { return version_; }
    // Forgets every channel (after the hierarchy under the root changed).
    void rebind();

    // The channel of a property of the transform at `path`, or -1 when no such object.
    int channel(std::string_view path, ClipProperty property);
    GameObject* target(int channel) const;
    std::size_t channelCount() const { return channels_.size(); }

    void beginFrame();
    // Adds a state's value with its weight to the current layer. Called per curve per
    // frame, so it stays inline and does not check its arguments beyond the channel.
    void add(int channel, Float4 value, float weight) {
        Sum& c = sums_[static_cast<std::size_t>(channel)];
        // Quaternions q and -q are the same turn; sum them on one hemisphere or they cancel.
        float sign = c.rotation && dot4(value, c.bind) < 0 ? -weight : weight;
        c.layerSum += value * sign;
        c.layerWeight += weight;
        layerUsed_ = true;
    }
    void add(int channel, const glm::vec4& value, float weight) { add(channel, toFloat4(value), weight); }
    // Adds a difference on top of the blended pose (additive states).
    void addAdditive(int channel, const glm::vec4& delta, float weight);
    void endLayer();
    void apply();

private:
    // What blending touches each frame, kept dense apart from the rest.
    struct Sum {
        Float4 layerSum{0, 0, 0, 0};
        Float4 total{0, 0, 0, 0};
        Float4 bind{0, 0, 0, 0};
        float layerWeight = 0;
        float remaining = 1;
        bool rotation = false;
        bool hasAdditive = false;
    };
    struct Channel {
        Ref<GameObject> target;
        std::string path;
        ClipProperty property = ClipProperty::Position;
        glm::vec4 additive{0};
        // The rotation last handed to the target and what it kept of it (normalised):
        // the same value again needs neither a write nor a normalisation to tell.
        // Zero never matches, as no transform keeps a zero rotation.
        glm::quat given{0, 0, 0, 0};
        glm::quat kept{0, 0, 0, 0};
    };
    static void writeRotation(Channel& c, Transform& t, const glm::quat& q);
    glm::vec4 current(const GameObject& object, ClipProperty property) const;
    void rest(std::size_t channel, const GameObject& object);

    Ref<GameObject> root_;
    std::uint32_t version_ = 1;
    std::vector<Channel> channels_;
    std::vector<Sum> sums_;
    bool layerUsed_ = false;
};

} // namespace engine
