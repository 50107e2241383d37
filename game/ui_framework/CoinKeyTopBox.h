#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class UILabel;
class UISprite;
class UIWidget;
} // namespace engine

// The coin and key counter bar that screens open at their top. It follows the profile
// while enabled, counting to each new amount when it has a tween, and widens its
// backgrounds to fit the text, never below their template widths.
class CoinKeyTopBox : public engine::Component {
    ENGINE_COMPONENT(CoinKeyTopBox)

    // The numbers are right-aligned in a field of this many characters.
    static constexpr std::size_t kFieldWidth = 4;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void InitNum();
    void RefreshCoin();
    void RefreshKey();
    static std::string ChangeNumToStr(int num);
    void ResizeCoinBgWidth();
    void ResizeKeyBgWidth();
    void SetRefreshTweenAnim(bool tween) { hasTween = tween; }
    // Seconds a count to `target` takes.
    static float CountDuration(int target);

    engine::Ref<engine::UILabel> coinLabel, keyLabel;
    bool hasTween = false;
    int coin = 0;
    int key = 0;
    engine::RoutineId coinCoroutine = 0;
    engine::RoutineId keyCoroutine = 0;
    engine::Ref<engine::UISprite> coinBg, keyBg;
    float coinOriginSpace = 0;
    float keyOriginSpace = 0;
    int coinMinWidth = 0;
    int keyMinWidth = 0;
    engine::Ref<engine::UISprite> CoinIcon, KeyIcon;
    engine::Ref<engine::UIWidget> Widget;

private:
    // Counts the label from its shown value to `target`, then shows it boxed.
    engine::Routine Count(engine::Ref<engine::UILabel> label, int target);
    void Refresh(int amount, int& shown, engine::RoutineId& routine, engine::Ref<engine::UILabel>& label);
    void ResizeBg(const engine::Ref<engine::UILabel>& label);
    static void Resize(engine::UILabel* label, engine::UISprite* bg, float originSpace, int minWidth);
    static float OriginSpace(engine::UILabel* label, engine::UISprite* bg);

    engine::Subscription coinsChanged_, keysChanged_;
};
