#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

// A small body to animate: Runner with Body (and Body/Head) and Legs under it.
struct AnimRig {
    engine::Engine engine;
    engine::GameObject& root = engine.createObject("Runner");
    engine::GameObject& body = engine.createObject("Body", &root);
    engine::GameObject& head = engine.createObject("Head", &body);
    engine::GameObject& legs = engine.createObject("Legs", &root);
    engine::Animation& anim = root.addComponent<engine::Animation>();

    float x(const engine::GameObject& o) const { return o.transform().localPosition().x; }
};

// A clip that moves the given paths' x from `from` to `to` over `length` seconds.
inline std::shared_ptr<engine::AnimationClip> moveClip(const std::string& name,
                                                       std::vector<std::string> paths, float from, float to,
                                                       float length,
                                                       engine::WrapMode wrap = engine::WrapMode::Default) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    for (auto& p : paths) {
        clip->addPositionCurve(p, {{0.0f, glm::vec3(from, 0, 0)}, {length, glm::vec3(to, 0, 0)}});
    }
    clip->setLength(length);
    clip->setWrapMode(wrap);
    return clip;
}

// Records the clip events its object receives.
class EventRecorder : public engine::Component {
    ENGINE_COMPONENT(EventRecorder)
    std::vector<engine::AnimationEvent> events;
    bool onMessage(std::string_view, const std::any& argument) override {
        if (auto* e = std::any_cast<engine::AnimationEvent>(&argument)) {
            events.push_back(*e);
            return true;
        }
        return false;
    }
    int count(std::string_view function) const {
        int n = 0;
        for (auto& e : events) {
            n += e.functionName == function;
        }
        return n;
    }
};
