#pragma once

#include "engine/core/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class Material;
class Mesh;
class ParticleSystem;

// What one frame draws, worked out by the render system (culling, sorting, lights)
// and handed to a back end. The pointers are borrowed for the duration of the draw.
struct FrameData {
    struct Item {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        glm::mat4 model{1};
        int queue = 2000;
        float depth = 0;
    };
    struct Particles {
        const ParticleSystem* system = nullptr;
        const Material* material = nullptr;
        glm::mat4 simulationToWorld{1};
        int queue = 3000;
        float depth = 0;
    };
    struct View {
        glm::mat4 view{1};
        glm::mat4 projection{1};
        glm::vec3 position{0};
        glm::vec3 right{1, 0, 0};
        glm::vec3 up{0, 1, 0};
        // Pixels: x, y from the bottom-left, width, height.
        glm::ivec4 viewport{0};
        ClearFlags clear = ClearFlags::Sky;
        Color background;
        std::vector<Item> opaque;
        std::vector<Item> transparent;
        std::vector<Particles> particles;
        std::vector<std::shared_ptr<Material>> effects;
    };

    int width = 0;
    int height = 0;
    double time = 0;
    glm::vec3 lightDirection{0, -1, 0}; // the way the light travels
    Color lightColor = Color::black();
    Color ambient;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor;
    float fogStart = 0;
    float fogEnd = 300;
    float fogDensity = 0.01f;
    SkyMode skyMode = SkyMode::Color;
    Color skyColor, skyTop, skyHorizon, skyBottom;

    // Views are reused from frame to frame; only the first viewCount are live.
    std::vector<View> views;
    std::size_t viewCount = 0;

    std::size_t itemCount() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < viewCount; ++i) {
            n += views[i].opaque.size() + views[i].transparent.size();
        }
        return n;
    }
};

} // namespace engine
