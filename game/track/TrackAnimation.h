#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The track objects' clips: the clip animation on an object or below it.
class TrackAnimation {
public:
    // Fades the named clip in; false when the object has no animation or no such clip.
    static bool CrossFade(engine::GameObject& object, const std::string& clip, float fade);
    // Stops every clip and disables the animation.
    static void Stop(engine::GameObject& object);
    // Lets the named clip move only `root` and what hangs below it, on its own layer.
    static void Mix(engine::GameObject& object, const std::string& clip, engine::Transform& root, int layer);
};
