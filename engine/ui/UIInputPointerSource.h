#pragma once

#include "engine/input/Input.h"
#include "engine/ui/UIPointer.h"

namespace engine {

// The one place the interface meets engine::Input: touches (touch 0 is the mouse) become
// pointer states, and the mouse position is a hover when no touch is down. Header-only so
// that the kit links without the input back end; the game installs it with
// UISystem::setPointerSource.
class UIInputPointerSource final : public UIPointerSource {
public:
    std::vector<UIPointerState> poll() override {
        std::vector<UIPointerState> out;
        for (const Touch& t : Input::touches()) {
            out.push_back({t.fingerId, t.position, phase(t.phase)});
        }
        if (out.empty()) {
            out.push_back({-1, Input::mousePosition(), UIPointerPhase::Hover});
        }
        return out;
    }
    void consume(int id) override { Input::consumeTouch(id); }

private:
    static UIPointerPhase phase(TouchPhase p) {
        switch (p) {
        case TouchPhase::Began:
            return UIPointerPhase::Began;
        case TouchPhase::Moved:
            return UIPointerPhase::Moved;
        case TouchPhase::Stationary:
            return UIPointerPhase::Stationary;
        case TouchPhase::Ended:
            return UIPointerPhase::Ended;
        case TouchPhase::Canceled:
            return UIPointerPhase::Canceled;
        }
        return UIPointerPhase::Stationary;
    }
};

} // namespace engine
