/*
 * Bakes two colour gradients into a texture one pixel high, so that they can be drawn as one
 * image. Initialize makes the texture and has BuildGradient fill it; BuildGradient may run again
 * later to repaint the same texture after a change.
 */
#include "game/ui_framework/TwoGradientToTextureNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UIImage.h"

ENGINE_REGISTER_COMPONENT(TwoGradientToTextureNew);

void TwoGradientToTextureNew::fields(engine::FieldVisitor& v) {
    v("firstGradient", firstGradient);
    v("secondGradient", secondGradient);
    v("pixelWidth", pixelWidth);
}

std::shared_ptr<engine::UIImage> TwoGradientToTextureNew::Initialize() {
    gradientTexture = std::make_shared<engine::UIImage>(name() + "_Gradient", pixelWidth, 2);
    BuildGradient();
    return gradientTexture;
}

void TwoGradientToTextureNew::BuildGradient() {
    if (!gradientTexture || !gradientTexture->resize(pixelWidth, 1)) {
        engine::Log::error(engine::Log::format("TwoGradientToTextureNew: no texture of width ", pixelWidth));
        return;
    }
    // A width of 1 has no second half to divide by.
    const float half = pixelWidth > 1 ? static_cast<float>(pixelWidth - 1) * 0.5f : 1.0f;
    for (int i = 0; i < pixelWidth; ++i) {
        const float fi = static_cast<float>(i);
        // With 64 pixels half is 31.5: pixel 31 takes the first gradient at 0.98, pixel 32 the
        // second at 0.02, and pixel 63 the second at 1.
        const engine::Color c = fi / static_cast<float>(pixelWidth) < 0.5f
                                    ? firstGradient.Evaluate(fi / half)
                                    : secondGradient.Evaluate((fi - half) / half);
        gradientTexture->setPixel(i, 0, engine::Color32::from(c));
    }
    gradientTexture->apply();
}
