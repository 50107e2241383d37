/*
 * Adds up the coins and keys of a redeemed code for display and has them granted when the get
 * button is clicked. Show reads the goods from RecodeManagerNew and sums them by id into
 * coinAmount and gemAmount. These sums feed only the labels: GetRecodeReward leaves the granting
 * to the manager and then closes the popup.
 */
#include "game/screens/RedeemPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/Strings.h"
#include "game/progression/RecodeManagerNew.h"
#include "game/screens/ScreenButtons.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <charconv>
#include <climits>

ENGINE_REGISTER_COMPONENT(RedeemPopupNew);

namespace {
// The whole text as an integer, or nothing.
bool readInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Sums in long long and clamps, so INT_MAX plus 5 stays INT_MAX instead of overflowing.
void addSaturated(int& total, int amount) {
    total = static_cast<int>(std::clamp<long long>(static_cast<long long>(total) + amount, INT_MIN, INT_MAX));
}
} // namespace

void RedeemPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("titleLbl", titleLbl);
    v("getLbl", getLbl);
    v("coinNum", coinNum);
    v("gemNum", gemNum);
    v("coinIcon", coinIcon);
    v("keyIcon", keyIcon);
    v("getButton", getButton);
}

void RedeemPopupNew::Init() {
    UIBaseScreenNew::Init();
    ScreenButtons::OnClick(getButton.get(), *this, &RedeemPopupNew::GetRecodeReward);
}

void RedeemPopupNew::Show() {
    UIBaseScreenNew::Show();
    if (titleLbl) {
        titleLbl->setText(Strings::Get(LanguageKey::UI_POPUP_REDEEM_TITLE));
    }
    if (getLbl) {
        getLbl->setText(Strings::Get(LanguageKey::UI_POPUP_REDEEM_BUTTON_GET));
    }
    // Reset on each Show; otherwise 100 coins shown twice would read X200.
    coinAmount = 0;
    gemAmount = 0;
    if (const std::vector<Good>* goods = RecodeManagerNew::Instance().GetRecodes()) {
        for (const Good& good : *goods) {
            int amount = 0;
            // An unreadable amount skips that good alone; the rest still count.
            if (!readInt(good.num, amount)) {
                continue;
            }
            if (good.id == kCoinGood) {
                addSaturated(coinAmount, amount);
            } else if (good.id == kKeyGood) {
                addSaturated(gemAmount, amount);
            }
        }
    }
    if (coinNum) {
        coinNum->setText("X" + std::to_string(coinAmount));
    }
    if (gemNum) {
        gemNum->setText("X" + std::to_string(gemAmount));
    }
}

void RedeemPopupNew::GetRecodeReward() {
    RecodeManagerNew::Instance().GetRecodeGoods();
    ScreenButtons::CloseTopPopup();
}
