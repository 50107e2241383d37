#pragma once

#include <string>

namespace engine {

class AnimationState;
class AnimationClip;

// A call that a clip makes at a point of its timeline: the named method is sent to the
// animated object's components with this record as its argument.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    // Set while the event is delivered; null when the state went away before delivery.
    AnimationState* animationState = nullptr;
    const AnimationClip* clip = nullptr;
};

} // namespace engine
