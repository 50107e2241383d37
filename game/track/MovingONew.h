#pragma once

#include "game/track/BaseONew.h"

#include <glm/glm.hpp>
#include <vector>

// An obstacle with a moving child that meets the runner at the object's own place:
// the child is offset ahead by the runner's remaining distance times a speed ratio.
class MovingONew : public BaseONew {
public:
    glm::vec3 position{0};
    inline static std::vector<MovingONew*> activeMovings;
    engine::Ref<engine::GameObject> child;
    inline static float autoPilotActivationDistance = 200;
    float speed = 1;
    bool autoPilot = false;

    void fields(engine::FieldVisitor& v) override { v("speed", speed); }
    void awake() override;
    void onDestroy() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void update() override;

    virtual float Distance() const { return 0; }
    virtual float Speed() { return 0; }
    virtual void Init() {}

    // The runner is about to die: everything moving within reach ahead stops.
    static void ActivateAutoPilot();

protected:
    void Move();
    void leave();

    // Outside a run (the menu's scenery, a track on its own) nothing moves; the run
    // controller is there before any city is loaded, so one look when made is enough.
    bool inRun_ = false;
};
