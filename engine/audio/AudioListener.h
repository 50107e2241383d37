#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Where the game is heard from (usually on the camera). The volume is global, as
// the game's settings switch it whether or not a listener object exists.
class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)

    AudioListener();
    ~AudioListener() override;

    static float volume();
    // Clamped to [0, 1]; a value that is not a number is ignored.
    static void setVolume(float volume);

    // The first enabled listener in an active object, or null.
    static AudioListener* active();
    // The active listener's position, else the origin.
    static glm::vec3 activePosition();
};

} // namespace engine
