#pragma once

#include "engine/core/Component.h"
#include "engine/core/TemplateRef.h"
#include "game/ui_framework/UIScreenType.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class UIButtonColor;
class UIHitRect;
class UITweener;
} // namespace engine
class CoinKeyTopBox;
class UIAnimatorControllerNew;
class UIFooterHandler;

// Fields of a screen or popup; UIBaseScreenNew holds its life cycle.
class UIBaseScreenBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    std::string screenName;
    // The popup that was shown when this popup was pushed over it; "" otherwise.
    std::string parentScreen;
    bool isActive = false;
    UIScreenType ScreenType = UIScreenType::None;
    // Runs once at the end of the next Hide: how the controller continues a change.
    std::function<void()> Closed;
    std::vector<engine::TemplateRef> dynamicallyLoadedElements;
    engine::TemplateRef FooterPrefab;
    int selectedFooterButton = 0;
    engine::Ref<UIFooterHandler> _footerHandler;
    bool _footerInited = false;
    engine::Ref<UIAnimatorControllerNew> animatorCtrl;
    engine::Ref<engine::UITweener> tween;
    std::vector<engine::Ref<engine::UIHitRect>> colliders;
    std::vector<bool> collidersActivate;
    std::vector<engine::Ref<engine::UIButtonColor>> uiButtonColors;
    bool _hasSetCollidersFalse = false;
    engine::Ref<CoinKeyTopBox> coinKeyTopBox;
    // On the desktop, Return presses the main button (play, collect, continue) and
    // Escape, the phone's back key, presses the back button (pause, close).
    engine::Ref<engine::GameObject> mainButton;
    engine::Ref<engine::GameObject> backButton;
};

// The root of every screen and popup. The controller drives it through Init, Show,
// TryHide and the focus calls; derived screens extend those and call the base.
class UIBaseScreenNew : public UIBaseScreenBase {
    ENGINE_COMPONENT(UIBaseScreenNew)

    virtual void Init();
    virtual void Show();
    virtual void AfterShow() {}
    virtual void TryHide();
    virtual void PrepareHide() {}
    virtual void Hide();
    virtual void GainFocus();
    virtual void LooseFocus();
    virtual void InitFooter();
    // The keyboard's Return and the back key; false when the screen has no such button
    // or it cannot be pressed now. Screens with their own back behaviour override these.
    virtual bool OnMainKey();
    virtual bool OnBackKey();

    // Switches the screen's touch rectangles off (remembering which were on) or back on.
    void Collider(bool active);
    CoinKeyTopBox* OpenCoinKeybox();
    // Whether the display is taller than 16:9.
    static bool IsOutOfProportion();
    void TriggerVideoAd(std::function<void()> success, std::function<void()> fail);
    void TriggerCustomLife(int index);

    // The screens and popups shown in this process, each once, in the order of first showing.
    static const std::vector<std::string>& ShownThisProcess();
    static void ResetShownThisProcess();

protected:
    // Clicks the button on the object as a touch would; false when it is hidden or disabled.
    static bool PressButton(engine::GameObject* button);

private:
    void recordColliders();
    void enterByAnimator();
    void enterByTween();
};
