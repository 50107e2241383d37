#include "engine/anim/PoseMixer.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

glm::quat toQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 fromQuat(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}

} // namespace

void PoseMixer::setRoot(GameObject* root) {
    if (root_.get() != root) {
        root_ = Ref<GameObject>(root);
        rebind();
    }
}

void PoseMixer::rebind() {
    channels_.clear();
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
                c.bindValue = current(*again, property);
                c.bind4 = toFloat4(c.bindValue);
            }
            return static_cast<int>(i);
        }
    }
    GameObject* object = root ? root->findPath(path) : nullptr;
    if (!object) {
        return -1;
    }
    Channel c;
    c.target = Ref<GameObject>(object);
    c.path = std::string(path);
    c.property = property;
    c.bindValue = current(*object, property);
    c.bind4 = toFloat4(c.bindValue);
    channels_.push_back(std::move(c));
    return static_cast<int>(channels_.size() - 1);
}

GameObject* PoseMixer::target(int channel) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size()
               ? channels_[channel].target.get()
               : nullptr;
}

void PoseMixer::beginFrame() {
    for (Channel& c : channels_) {
        c.layerSum = Float4{0, 0, 0, 0};
        c.layerWeight = 0;
        c.total = Float4{0, 0, 0, 0};
        c.remaining = 1;
        c.additive = c.property == ClipProperty::Rotation ? glm::vec4(0, 0, 0, 1) : glm::vec4(0);
        c.hasAdditive = false;
    }
    layerUsed_ = false;
}

void PoseMixer::addAdditive(int channel, const glm::vec4& delta, float weight) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size() || !(weight > 0)) {
        return;
    }
    Channel& c = channels_[channel];
    c.hasAdditive = true;
    if (c.property == ClipProperty::Rotation) {
        glm::quat part = glm::slerp(glm::quat(1, 0, 0, 0), toQuat(delta), std::min(weight, 1.0f));
        c.additive = fromQuat(toQuat(c.additive) * part);
    } else {
        c.additive += delta * weight;
    }
}

namespace {

// Folds a layer's sums into the channel's total, the layer taking what weight is left.
inline void fold(Float4& total, float& remaining, const Float4& layerSum, float layerWeight) {
    if (layerWeight > 0 && remaining > 0) {
        float take = std::min(layerWeight, 1.0f) * remaining;
        total += layerSum * (take / layerWeight);
        remaining -= take;
    }
}

} // namespace

void PoseMixer::endLayer() {
    if (!layerUsed_) {
        return;
    }
    for (Channel& c : channels_) {
        fold(c.total, c.remaining, c.layerSum, c.layerWeight);
        c.layerSum = Float4{0, 0, 0, 0};
        c.layerWeight = 0;
    }
    layerUsed_ = false;
}

void PoseMixer::apply() {
    // The last layer is folded in the same pass that writes the transforms.
    const bool lastLayer = layerUsed_;
    layerUsed_ = false;
    for (Channel& c : channels_) {
        if (lastLayer) {
            fold(c.total, c.remaining, c.layerSum, c.layerWeight);
            c.layerSum = Float4{0, 0, 0, 0};
            c.layerWeight = 0;
        }
        if (c.remaining >= 1 && !c.hasAdditive) {
            continue;
        }
        GameObject* object = c.target.get();
        if (!object) {
            continue;
        }
        const Float4 mixed = c.remaining > 0 ? c.total + c.bind4 * c.remaining : c.total;
        Transform& t = object->transform();
        if (c.property == ClipProperty::Rotation) {
            glm::quat q = dot4(mixed, mixed) > 1e-12f ? toQuat(toVec4(mixed)) : toQuat(c.bindValue);
            t.setLocalRotation(c.hasAdditive ? q * toQuat(c.additive) : q);
            continue;
        }
        glm::vec3 v(toVec4(mixed));
        if (c.hasAdditive) {
            v += glm::vec3(c.additive);
        }
        if (c.property == ClipProperty::Position) {
            t.setLocalPosition(v);
        } else {
            t.setLocalScale(v);
        }
    }
}

} // namespace engine
