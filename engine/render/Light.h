#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {

// A directional light shining along its transform's +z. The brightest enabled one
// lights the scene.
class Light : public Component {
    ENGINE_COMPONENT(Light)

    Color color = Color::white();
    float intensity = 1;

    void fields(FieldVisitor& v) override {
        v("color", color);
        v("intensity", intensity);
    }
    void onEnable() override;
    void onDisable() override;
    ~Light() override;

    static Light* main();

private:
    bool listed_ = false;
};

} // namespace engine
