/*
 * Checks the path from raw SDL events to what game code reads. Hand-built events go through
 * handleSdlEvent() and become visible with the next frame, run either by Engine::step() with a
 * probe component or by sample() directly. The tests cover the flip of the vertical axis, key
 * repeats and the loss of window focus.
 */
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::Input;
using engine::KeyCode;

namespace {

// The event is zeroed first, so fields not set here hold zero and not leftover memory.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Records what update() sees, so the test checks input where game code reads it.
class InputProbe : public engine::Component {
    ENGINE_COMPONENT(InputProbe)
    void update() override {
        downs += Input::getMouseButtonDown(0) ? 1 : 0;
        if (Input::touchCount() > 0) {
            lastPosition = Input::getTouch(0).position;
        }
    }
    // Counts frames in which the Down flag was seen, so a flag lasting too long would raise it
    // above 1.
    int downs = 0;
    // Stays at -1, which is off the screen, until an update sees a touch.
    glm::vec2 lastPosition{-1};
};

TEST(SdlEventTest, MouseIsFlippedToBottomLeftAndSeenByUpdates) {
    engine::Screen::setSize(1280, 720);
    engine::Engine engine;
    auto& input = engine.addSystem<engine::InputSystem>();
    auto& probe = engine.createObject("probe").addComponent<InputProbe>();

    // SDL counts y from the top, Input from the bottom: 720 - 1 - 20 = 699. The bottom row, 719,
    // becomes 0.
    input.handleSdlEvent(mouseButton(true, 100, 20));
    // One step has to sample input before it runs update(), or the probe would miss the press in
    // this frame.
    engine.step(1.0f / 60);
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.lastPosition, glm::vec2(100, 699));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 699));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 110;
    motion.motion.y = 719;
    input.handleSdlEvent(motion);
    engine.step(1.0f / 60);
    EXPECT_EQ(probe.downs, 1) << "the Down flag lasts one frame";
    EXPECT_EQ(probe.lastPosition, glm::vec2(110, 0));

    input.handleSdlEvent(mouseButton(true, 5, 5, SDL_BUTTON_RIGHT));
    engine.step(1.0f / 60);
    EXPECT_TRUE(Input::getMouseButton(1));
    // The left button was never released, so both buttons are held.
    EXPECT_TRUE(Input::getMouseButton(0));
}

TEST(SdlEventTest, KeyRepeatsAreIgnoredAndFocusLossReleasesEverything) {
    engine::Screen::setSize(1280, 720);
    engine::InputSystem input;
    input.handleSdlEvent(key(true, SDLK_LEFT));
    input.sample(1.0f / 60);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Left));
    // With the frame before it this makes eleven samples, enough for a six-frame swipe to finish;
    // a swipe per repeat would leave the queue busy.
    for (int i = 0; i < 10; ++i) {
        input.handleSdlEvent(key(true, SDLK_LEFT, true));
        input.sample(1.0f / 60);
    }
    EXPECT_TRUE(input.idle()) << "held arrow made one swipe only";
    EXPECT_TRUE(Input::getKey(KeyCode::Left));

    input.handleSdlEvent(mouseButton(true, 1, 1));
    input.sample(1.0f / 60);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or button-up event is fed, so the releases checked below come from the focus loss
    // alone.
    input.handleSdlEvent(focus);
    input.sample(1.0f / 60);
    EXPECT_FALSE(Input::getKey(KeyCode::Left));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Left));
    EXPECT_FALSE(Input::getMouseButton(0));
    // The touch gets a regular Ended frame instead of vanishing, so code following it sees the
    // drag finish.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, engine::TouchPhase::Ended);

    input.handleSdlEvent(key(true, SDLK_ESCAPE));
    input.sample(1.0f / 60);
    EXPECT_TRUE(Input::backKeyDown());
}

} // namespace
