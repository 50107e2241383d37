#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/SyntheticInput.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <optional>
#include <set>
#include <vector>

union SDL_Event;

namespace engine {

// Samples the mouse, the keyboard and synthetic gestures once at the start of each
// frame into what Input reports, so Down and Up flags hold for exactly one frame.
// Device events arrive between frames through handleSdlEvent (or the device calls
// below); a press and release of the same button or key within one frame are
// spread over two frames so neither is lost.
class InputSystem : public EngineSystem {
public:
    struct Options {
        // Arrow keys / WASD swipe, space double-taps (off for tools that want raw keys).
        bool keyboardGestures = true;
        // Two presses of touch 0 within this many seconds (and close together) count as
        // a double tap in tapCount.
        float multiTapTime = 0.3f;
    };

    InputSystem();
    explicit InputSystem(Options options);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The system Input reads: the most recently created one still alive.
    static InputSystem* current();

    void beginFrame(Engine& engine) override;
    // One frame's sampling; beginFrame calls it with the unscaled frame time.
    void sample(float unscaledDeltaTime);

    void handleSdlEvent(const SDL_Event& event);
    // Device events in pixels from the bottom left (what handleSdlEvent passes on).
    void mouseButtonEvent(int button, bool down);
    void mouseMotionEvent(glm::vec2 position);
    void keyEvent(KeyCode key, bool down);

    SyntheticInput& synthetic() { return synthetic_; }
    // Queues the script's gestures as their frames come (see InputScript).
    void playScript(InputScript script);
    bool scriptFinished() const { return scriptNext_ >= script_.entries().size(); }
    // No gesture queued or playing and touch 0 up.
    bool idle() const { return source_ == TouchSource::None && synthetic_.idle(); }
    // Frames sampled so far; the first sampled frame is frame 0.
    std::uint64_t frame() const { return frame_; }

    // What Input reports for the current frame.
    const std::vector<Touch>& touches() const { return touches_; }
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return mousePosition_; }
    bool key(KeyCode key) const;
    bool keyDown(KeyCode key) const;
    bool keyUp(KeyCode key) const;
    void consumeTouch(int fingerId) { consumed_.insert(fingerId); }
    bool isTouchConsumed(int fingerId) const { return consumed_.count(fingerId) != 0; }

private:
    static constexpr int kButtons = 3;
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    enum class TouchSource { None, Mouse, Gesture };
    struct DeviceEvent {
        enum class Kind { Button, Motion, Key } kind = Kind::Motion;
        int button = 0;
        KeyCode key = KeyCode::None;
        bool down = false;
        glm::vec2 position{0};
    };

    void applyDeviceEvents();
    void applyKey(KeyCode key, bool down);
    void playSyntheticKeys();
    void queueScriptEntries();
    void keyboardGesture(KeyCode key);
    void updateTouch(float dt);
    void continueMouseTouch();
    void continueGesture();
    void emitTouch(TouchPhase phase, glm::vec2 position, int tapCount);
    int countTap(glm::vec2 position) const;

    Options options_;
    SyntheticInput synthetic_;
    InputScript script_;
    std::size_t scriptNext_ = 0;
    std::uint64_t frame_ = 0;
    bool sampledOnce_ = false;

    std::deque<DeviceEvent> pending_;
    glm::vec2 mousePosition_{0};
    std::array<bool, kButtons> buttons_{};
    std::array<bool, kButtons> buttonsDown_{};
    std::array<bool, kButtons> buttonsUp_{};
    std::bitset<kKeys> keys_;
    std::bitset<kKeys> keysDown_;
    std::bitset<kKeys> keysUp_;

    TouchSource source_ = TouchSource::None;
    std::optional<SyntheticInput::Gesture> gesture_;
    std::size_t gestureStep_ = 0;
    bool fingerDown_ = false;
    glm::vec2 fingerPosition_{0};
    int fingerTapCount_ = 1;
    float deltaTime_ = 0;
    double clock_ = 0;
    double lastTapEnd_ = -1e9;
    glm::vec2 lastTapPosition_{0};
    int lastTapCount_ = 0;
    std::vector<Touch> touches_;
    std::set<int> consumed_;
};

} // namespace engine
