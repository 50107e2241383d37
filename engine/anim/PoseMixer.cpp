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
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].property == property && channels_[i].path == path) {
            return channels_[i].target ? static_cast<int>(i) : -1;
        }
    }
    GameObject* root = root_.get();
    GameObject* object = root ? root->findPath(path) : nullptr;
    if (!object) {
        return -1;
    }
    Channel c;
    c.target = Ref<GameObject>(object);
    c.path = std::string(path);
    c.property = property;
    c.bindValue = current(*object, property);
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
        c.layerSum = glm::vec4(0);
        c.layerWeight = 0;
        c.total = glm::vec4(0);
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

void PoseMixer::endLayer() {
    if (!layerUsed_) {
        return;
    }
    for (Channel& c : channels_) {
        if (c.layerWeight > 0 && c.remaining > 0) {
            float take = std::min(c.layerWeight, 1.0f) * c.remaining;
            c.total += c.layerSum * (take / c.layerWeight);
            c.remaining -= take;
        }
        c.layerSum = glm::vec4(0);
        c.layerWeight = 0;
    }
    layerUsed_ = false;
}

void PoseMixer::apply() {
    endLayer();
    for (Channel& c : channels_) {
        if (c.remaining >= 1 && !c.hasAdditive) {
            continue;
        }
        GameObject* object = c.target.get();
        if (!object) {
            continue;
        }
        glm::vec4 value = c.total + c.bindValue * std::max(c.remaining, 0.0f);
        Transform& t = object->transform();
        switch (c.property) {
        case ClipProperty::Position:
            t.setLocalPosition(glm::vec3(value + c.additive));
            break;
        case ClipProperty::Rotation: {
            glm::quat q = glm::dot(value, value) > 1e-12f ? toQuat(value) : toQuat(c.bindValue);
            t.setLocalRotation(c.hasAdditive ? q * toQuat(c.additive) : q);
            break;
        }
        case ClipProperty::Scale:
            t.setLocalScale(glm::vec3(value + c.additive));
            break;
        }
    }
}

} // namespace engine
