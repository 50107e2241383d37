#pragma once

#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <vector>

namespace engine {
class UIPanel;
class UIWidget;
} // namespace engine

// The shared background behind every screen but the main menu and the in-run display:
// one of several textures, and a back light that popups can switch on.
class ShopBackgroundScreenNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(ShopBackgroundScreenNew)

    enum class BgType { Bg1 = 0, Bg2 = 1, HighScoreBg = 2 };

    // The texture of the current screen; the controller sets it before every showing.
    inline static BgType BackIndex = BgType::Bg1;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void Show() override;
    void Hide() override;

    // Enables the texture at that index and disables the others; an index outside the
    // list leaves every one disabled.
    void ShowBackground(int index);
    void OpenBackLight(bool on);
    // Off shows the screen's own texture again, whatever kind is passed.
    void SetPopupBackground(bool on, BgType bgType);

    std::vector<engine::Ref<engine::UIWidget>> lstTexture;
    engine::Ref<engine::GameObject> light2;
    engine::Ref<engine::UIPanel> uIPanel;
};
