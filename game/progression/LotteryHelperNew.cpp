/*
 * Shows a mark while a free spin is ready and opens the wheel popup on a tap. Enabling refreshes
 * the mark at once, and update then repeats the check on a frame count.
 */
#include "game/progression/LotteryHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/ButtonBindNew.h"
#include "game/screens/WheelSurfPopupNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(LotteryHelperNew);

void LotteryHelperNew::fields(engine::FieldVisitor& v) {
    v("tip", tip);
    v("interval", interval);
    v("button", button);
    v("gameOver", gameOver);
}

void LotteryHelperNew::awake() {
    BindClick(button, *this, &LotteryHelperNew::OnClick);
}

void LotteryHelperNew::onEnable() {
    frame = 0;
    refreshTip();
}

void LotteryHelperNew::update() {
    // With an interval of 30 the count passes it on the 31st update, which refreshes the mark and
    // starts again from 0.
    if (++frame > interval) {
        refreshTip();
        frame = 0;
    }
}

void LotteryHelperNew::refreshTip() {
    if (tip) {
        tip->setActive(PlayerInfoNew::Instance().CheckIfLotteryCanFree());
    }
}

void LotteryHelperNew::OnClick() {
    if (auto* ui = UIScreenControllerNew::Instance()) {
        // Shared static state, set on each tap and before the push, so that the popup opens in
        // this button's form and not in the one used last.
        WheelSurfPopupNew::screenUI =
            gameOver ? WheelSurfPopupNew::ScreenUINew::GameOverUI : WheelSurfPopupNew::ScreenUINew::FrontUI;
        ui->PushPopup(WheelSurfPopupNew::kName);
    }
}
