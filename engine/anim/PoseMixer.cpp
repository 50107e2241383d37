#include "engine/anim/PoseMixer.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

glm::quat toQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 fromQuat(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}

// Folds a layer's sums into the channel's total, the layer taking what weight is left.
inline void fold(Float4& total, float& remaining, const Float4& layerSum, float layerWeight) {
    if (layerWeight > 0 && remaining > 0) {
        float take = std::min(layerWeight, 1.0f) * remaining;
        total += layerSum * (take / layerWeight);
        remaining -= take;
    }
}

// Held poses and bones a clip keeps still give the same value frame after frame; a
// write would still move the transform's version and dirty everything under it. Bits
// are compared, so that a write that would turn 0 into -0 still happens.
template <class T> bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void writePosition(Transform& t, const glm::vec3& v) {
    if (!sameBits(t.localPosition(), v)) {
        t.setLocalPosition(v);
    }
}

void writeScale(Transform& t, const glm::vec3& v) {
    if (!sameBits(t.localScale(), v)) {
        t.setLocalScale(v);
    }
}

} // namespace

void PoseMixer::writeRotation(Channel& c, Transform& t, const glm::quat& q) {
    if (sameBits(q, c.given) && sameBits(t.localRotation(), c.kept)) {
        return;
    }
    t.setLocalRotation(q);
    c.given = q;
    c.kept = t.localRotation();
}

void PoseMixer::setRoot(GameObject* root) {
    if (root_.get() != root) {
        root_ = Ref<GameObject>(root);
        rebind();
    }
}

void PoseMixer::rebind() {
    channels_.clear();
    sums_.clear();
    ++version_;
}

glm::vec4 PoseMixer::current(const GameObject& object, ClipProperty property) const {
    const Transform& t = object.transform();
    switch (property) {
    case ClipProperty::Position:
        return glm::vec4(t.localPosition(), 0);
    case ClipProperty::Rotation:
        return fromQuat(t.localRotation());
    default:
        return glm::vec4(t.localScale(), 0);
    }
}

// The pose a channel falls back to where the states leave weight over.
void PoseMixer::rest(std::size_t channel, const GameObject& object) {
    sums_[channel].bind = toFloat4(current(object, channels_[channel].property));
}

int PoseMixer::channel(std::string_view path, ClipProperty property) {
    GameObject* root = root_.get();
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (c.property == property && c.path == path) {
            if (!c.target) {
                // The object went away; a new one at the same path takes its place.
                GameObject* again = root ? root->findPath(path) : nullptr;
                if (!again) {
                    return -1;
                }
                c.target = Ref<GameObject>(again);
                rest(i, *again);
            }
            return static_cast<int>(i);
        }
    }
    GameObject* object = root ? root->findPath(path) : nullptr;
    if (!object) {
        return -1;
    }
    channels_.push_back({Ref<GameObject>(object), std::string(path), property, glm::vec4(0)});
    Sum sum;
    sum.rotation = property == ClipProperty::Rotation;
    sums_.push_back(sum);
    rest(channels_.size() - 1, *object);
    return static_cast<int>(channels_.size() - 1);
}

GameObject* PoseMixer::target(int channel) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size()
               ? channels_[channel].target.get()
               : nullptr;
}

// The sums are cleared as apply() uses them, so a frame starts from clean sums.
void PoseMixer::beginFrame() {
    layerUsed_ = false;
}

void PoseMixer::addAdditive(int channel, const glm::vec4& delta, float weight) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size() || !(weight > 0)) {
        return;
    }
    Channel& c = channels_[channel];
    Sum& s = sums_[channel];
    if (!s.hasAdditive) {
        c.additive = s.rotation ? glm::vec4(0, 0, 0, 1) : glm::vec4(0);
        s.hasAdditive = true;
    }
    if (s.rotation) {
        glm::quat part = glm::slerp(glm::quat(1, 0, 0, 0), toQuat(delta), std::min(weight, 1.0f));
        c.additive = fromQuat(toQuat(c.additive) * part);
    } else {
        c.additive += delta * weight;
    }
}

void PoseMixer::endLayer() {
    if (!layerUsed_) {
        return;
    }
    for (Sum& s : sums_) {
        fold(s.total, s.remaining, s.layerSum, s.layerWeight);
        s.layerSum = Float4{0, 0, 0, 0};
        s.layerWeight = 0;
    }
    layerUsed_ = false;
}

void PoseMixer::apply() {
    // The last layer is folded in the same pass that writes the transforms.
    const bool lastLayer = layerUsed_;
    layerUsed_ = false;
    for (std::size_t i = 0; i < sums_.size(); ++i) {
        Sum& s = sums_[i];
        if (lastLayer) {
            fold(s.total, s.remaining, s.layerSum, s.layerWeight);
            s.layerSum = Float4{0, 0, 0, 0};
            s.layerWeight = 0;
        }
        if (s.remaining >= 1 && !s.hasAdditive) {
            continue;
        }
        Channel& c = channels_[i];
        GameObject* object = c.target.get();
        const Float4 mixed = s.remaining > 0 ? s.total + s.bind * s.remaining : s.total;
        const bool additive = s.hasAdditive;
        s.total = Float4{0, 0, 0, 0};
        s.remaining = 1;
        s.hasAdditive = false;
        if (!object) {
            continue;
        }
        Transform& t = object->transform();
        if (s.rotation) {
            glm::quat q = toQuat(toVec4(dot4(mixed, mixed) > 1e-12f ? mixed : s.bind));
            writeRotation(c, t, additive ? q * toQuat(c.additive) : q);
            continue;
        }
        glm::vec3 v(toVec4(mixed));
        if (additive) {
            v += glm::vec3(c.additive);
        }
        if (c.property == ClipProperty::Position) {
            writePosition(t, v);
        } else {
            writeScale(t, v);
        }
    }
}

} // namespace engine
