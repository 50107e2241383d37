#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Material;
class Renderer;
} // namespace engine

// The streaks that rush past the camera during a head start. They fade in when a head
// start lifts off and vanish when it lands, when its turbo is switched off (unless a
// hoverboard keeps the rush going) and when the menu stage comes back.
class SpeedStripesNew : public engine::Component {
    ENGINE_COMPONENT(SpeedStripesNew)

    engine::Ref<engine::Renderer> stripesRenderer;
    engine::Ref<engine::GameObject> animatorObject;
    std::string sourceMaterial = "SpeedStripes";
    float fadeInTime = 0.5f;
    // Rides in front of the run's camera, so the stripes stay on screen whatever it does.
    bool followMainCamera = true;

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;

    void Activate(float time);
    void Deactivate();
    void Reset();
    // The colour the stripes reach when fully shown.
    engine::Color FullColor() const { return fullColor_; }
    const std::shared_ptr<engine::Material>& OwnMaterial() const { return material_; }

private:
    void OnFlightStart(bool isHeadstart);
    void OnTurboOff();
    void SetShown(float t);
    void AttachToCamera();

    std::shared_ptr<engine::Material> material_;
    engine::Color fullColor_ = engine::Color::white();
    engine::EventHandle startHandle_ = 0;
    engine::EventHandle stopHandle_ = 0;
    engine::EventHandle turboHandle_ = 0;
    engine::EventHandle menuHandle_ = 0;
};
