#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class UIHitRect;
class UILabel;
class UISprite;
} // namespace engine

// The lucky wheel's spin button. It decides how the next spin is paid (the free spin that
// comes back four hours after use, coins, or on the game-over screen a video), shows the
// matching look with the count-down to the next free spin, charges the coins and raises
// OnButtonClick when a spin is granted.
class LotteryButtonHelpNew : public engine::Component {
    ENGINE_COMPONENT(LotteryButtonHelpNew)

public:
    // How the next spin is paid.
    static constexpr int kNone = -1;
    static constexpr int kCoins = 0;
    static constexpr int kVideo = 1;
    static constexpr int kFree = 2;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void update() override;

    // force: the look of the game-over screen's wheel (video, then none).
    void Reload(bool force);
    void OnClick();

    bool isActive = false;
    engine::Ref<engine::UISprite> fill;
    int type = kNone;
    bool force = false;
    engine::Event<> OnButtonClick;
    int amount = 0;
    std::string freeFillSpriteName;
    std::string payFillSpriteName;
    engine::Ref<engine::GameObject> free;
    engine::Ref<engine::GameObject> usePay;
    engine::Ref<engine::GameObject> watchVideo;
    engine::Ref<engine::GameObject> nextFreeTimeGo;
    engine::Ref<engine::UILabel> freeLabel;
    engine::Ref<engine::UILabel> freeVideoLabel;
    engine::Ref<engine::UILabel> usecoinAmound;
    engine::Ref<engine::UILabel> timeLbl;
    engine::Ref<engine::UILabel> nextLbl;
    engine::Ref<engine::UILabel> adLbl;
    std::vector<engine::Ref<engine::UISprite>> adSprits;
    engine::Ref<engine::UIHitRect> buttonCollider;

private:
    void reloadForGameOver();
    void reloadForMenu();
    void showFill(const std::string& sprite, bool videoTint);
    void payWithCoins();
};
