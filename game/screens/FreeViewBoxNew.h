#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Animation;
class ParticleSystem;
} // namespace engine
class GameNew;

// The video box of the menu stage: while the player idles on the main menu it falls onto
// the stage after `wait` seconds and wobbles; a tap on it offers a video for a reward
// ("WatchVideoPopup"). It leaves the stage when a run starts and falls again on the next
// stay in the menu.
class FreeViewBoxNew : public engine::Component {
    ENGINE_COMPONENT(FreeViewBoxNew)
public:
    static constexpr const char* kPopup = "WatchVideoPopup";
    static constexpr const char* kFallClip = "Box_fall";
    static constexpr const char* kAlertClip = "Prop_box_Alert";
    static constexpr const char* kFallSound = "prop_box_fall_sfx";
    // Where the box waits out of sight.
    static constexpr glm::vec3 kHidden{0, 1000, 0};

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;
    void onDestroy() override;
    // The box's clips call these by name: the dust of its landing, and its end.
    bool onMessage(std::string_view method, const std::any& argument) override;

    void OnIntroRun();
    void PlayParticleSystem();
    void StopParticleSystem();
    // A tap on the box: offers the video while the menu is up with nothing over it.
    void OnTap();

    float time = 0;
    float wait = 4;
    bool isShow = false;
    engine::Ref<engine::ParticleSystem> particlesHelp;
    glm::vec3 originPos{0};
    engine::Ref<engine::Animation> anim;

private:
    // The menu is up, idle, with nothing over it.
    static bool MenuIdle();
    bool TappedThisFrame() const;
    void HideBox();

    GameNew* game_ = nullptr;
    engine::Subscription introRun_;
};
