/*
 * Checks a slider driven by pointer positions and a text field driven by synthetic keys. The
 * slider tests use the shared fixture's pointer queue; the field tests build their own engine with
 * an InputSystem, because typing has to arrive as real key events. In both, input is queued first
 * and takes effect when the engine steps. Callbacks append to vectors, so the tests can check what
 * was reported as well as the final value.
 */
#include "UiFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"

using namespace engine;

namespace {

// A 300-unit track centred at (0, -100) with a thumb.
struct SliderTest : UiFixture {
    SliderTest() {
        auto& p = panel("P", 0);
        auto& track = engine.createObject("Slider", &p);
        track.transform().setLocalPosition({0, -100, 0});
        auto& bg = track.addComponent<UIWidget>();
        bg.setDimensions(300, 20);
        // The hit rectangle is wider than the 300-unit background, yet values are measured on the
        // background: measured on 320 units, a press at -75 would give about 0.266 instead of
        // 0.25.
        track.addComponent<UIHitRect>().size = {320, 60, 0};
        thumb = &engine.createObject("Thumb", &track);
        slider = &track.addComponent<UISlider>();
        slider->backgroundWidget = Ref<UIWidget>(&bg);
        slider->thumb = Ref<GameObject>(thumb);
        slider->onChange.subscribe([this](float v) { changes.push_back(v); });
        engine.step(kDt);
    }
    UISlider* slider = nullptr;
    GameObject* thumb = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValueUnderThePointerAndMoveTheThumb) {
    // The track runs from -150 to 150, so (-75 + 150) / 300 = 0.25.
    pointer->press(screen({-75, -100})); // a quarter along
    engine.step(kDt);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(thumb->transform().position().x, -75, 1e-3f);
    pointer->move(screen({60, -100}));
    engine.step(kDt);
    pointer->move(screen({500, -90})); // past the end: held at 1
    engine.step(kDt);
    pointer->release(screen({500, -90}));
    engine.step(kDt);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_NEAR(thumb->transform().position().x, 150, 1e-3f);
    ASSERT_FALSE(changes.empty());
    // The press is the first change reported, so setting the slider up and stepping it once
    // reported none.
    EXPECT_NEAR(changes.front(), 0.25f, 1e-4f);
}

TEST_F(SliderTest, StepsAndInvertedDirectionsMapThePointer) {
    // Five steps put the stops at 0, 0.25, 0.5, 0.75 and 1. The raw place is 110 / 300, and 0.37 *
    // 4 = 1.48 rounds to stop 1, which is 0.25.
    slider->numberOfSteps = 5;
    EXPECT_FLOAT_EQ(slider->valueAt({-40, -100, 0}), 0.3666667f); // the raw place; steps snap on set
    slider->setValue(0.37f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    slider->fillDirection = UIProgressFill::RightToLeft;
    // With the fill reversed, the left end of the track stands for 1.
    EXPECT_NEAR(slider->valueAt({-150, -100, 0}), 1.0f, 1e-5f);
}

// Typing through the engine's keys, as on the desktop.
struct InputFieldTest : ::testing::Test {
    InputFieldTest() {
        Screen::setSize(720, 1280);
        input = &engine.addSystem<InputSystem>();
        engine.addSystem(RenderSystem::createNull());
        auto& root = engine.createObject("UI Root");
        root.addComponent<UIRoot>();
        root.addComponent<UICamera>();
        auto& p = engine.createObject("P", &root);
        p.addComponent<UIPanel>();
        auto& o = engine.createObject("Field", &p);
        o.addComponent<UIHitRect>().size = {200, 60, 0};
        field = &o.addComponent<UIInput>();
        auto& l = engine.createObject("Value", &o).addComponent<UILabel>();
        field->label = Ref<UILabel>(&l);
        field->onSubmit.subscribe([this](const std::string& t) { submitted.push_back(t); });
        engine.step(1.0f / 60);
    }
    // Two frames pass for each key, so its press is over before the next one is queued.
    void key(KeyCode k) {
        input->synthetic().key(k);
        engine.step(1.0f / 60);
        engine.step(1.0f / 60);
    }
    Engine engine;
    InputSystem* input = nullptr;
    UIInput* field = nullptr;
    std::vector<std::string> submitted;
};

TEST_F(InputFieldTest, ClickTypeAndSubmitWithReturn) {
    // The field sits at the interface's origin, so a tap on the screen's centre lands on it.
    input->synthetic().tap(SyntheticInput::screenCentre());
    for (int i = 0; i < 4; ++i) {
        engine.step(1.0f / 60);
    }
    ASSERT_TRUE(field->isSelected());
    // An empty selected field shows just the caret.
    EXPECT_EQ(field->label->text(), "|");
    for (KeyCode k : {KeyCode::Minus, KeyCode::Alpha4, KeyCode::Period, KeyCode::Alpha2, KeyCode::Period,
                      KeyCode::Minus, KeyCode::Alpha5, KeyCode::Backspace}) {
        key(k);
    }
    EXPECT_EQ(field->value(), "-4.2"); // the second point and a minus inside are refused
    // The frames are stepped one by one here, not through key(), because keysTaken() is true only
    // after the first of them.
    input->synthetic().key(KeyCode::Return);
    engine.step(1.0f / 60);
    EXPECT_TRUE(UIInput::keysTaken()) << "the screens leave this Return alone";
    engine.step(1.0f / 60);
    EXPECT_FALSE(UIInput::keysTaken());
    EXPECT_FALSE(field->isSelected());
    EXPECT_EQ(UIInput::selection(), nullptr);
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0], "-4.2");
    EXPECT_EQ(field->label->text(), "-4.2");
}

TEST_F(InputFieldTest, EscapeRestoresAndValidationAndLimitHold) {
    field->setValue("7");
    // Typing makes the value "71"; Escape puts back the "7" held at selection and submits nothing.
    field->select(true);
    key(KeyCode::Alpha1);
    key(KeyCode::Escape);
    EXPECT_EQ(field->value(), "7");
    EXPECT_TRUE(submitted.empty());
    field->validation = UIInputValidation::Integer;
    field->characterLimit = 3;
    field->select(true);
    // The point fails the integer rule. Two digits then fill the limit of three characters, "712",
    // so the next digit is refused too.
    EXPECT_FALSE(field->type('.'));
    EXPECT_TRUE(field->type('1'));
    EXPECT_TRUE(field->type('2'));
    EXPECT_FALSE(field->type('3'));
    EXPECT_FALSE(field->type('x'));
    // Disabling the field ends the typing with what it holds.
    field->gameObject().setActive(false);
    EXPECT_EQ(UIInput::selection(), nullptr);
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0], "712");
}

} // namespace
