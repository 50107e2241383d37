#include "game/run/RunWorldSeam.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/run/GameNew.h"

#include <algorithm>
#include <cmath>

float RunWorldSeam::PlayCameraClip(const std::string& name, float /*speed*/) {
    // The start pan sets the pace of the intro; the menu pan is skipped when headless.
    return name == "startPan" ? 1.0f : 0.0f;
}

glm::vec3 RunWorldSeam::ScreenToWorldPoint(const glm::vec3& screen) const {
    // A pinhole camera of 60 degrees vertical view looking down +z.
    const float height = static_cast<float>(std::max(engine::Screen::height(), 1));
    const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
    const float unitsPerPixel = 2.0f * screen.z * std::tan(glm::radians(30.0f)) / height;
    return {(screen.x - width * 0.5f) * unitsPerPixel, (screen.y - height * 0.5f) * unitsPerPixel, screen.z};
}

bool RunWorldSeam::PrimaryPressedThisFrame() const {
    if (engine::Input::getMouseButtonDown(engine::kMouseLeft)) {
        return true;
    }
    for (const auto& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            return true;
        }
    }
    return false;
}
