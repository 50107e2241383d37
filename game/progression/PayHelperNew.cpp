/*
 * Fills the pack panel's labels each time it is enabled and handles its pay button. awake ties the
 * button to OnButtonClick. onEnable writes the captions first, then the figures of the product row
 * found by billId, with the earlier price worked out by OldPriceText from that row and `off`. The
 * static helpers at the end touch no labels, so they can be called without a panel.
 */
#include "game/progression/PayHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/io/SettingsStore.h"
#include "game/core/Strings.h"
#include "game/progression/InAppProfileNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

ENGINE_REGISTER_COMPONENT(PayHelperNew);

namespace {
// An unassigned label is skipped, so a layout may leave out any of them.
void setText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

// Cents as the price number prints: "9.98", "1.5", "10".
std::string centsText(std::int64_t cents) {
    std::string text = std::to_string(cents / 100);
    const std::int64_t rest = cents % 100;
    // The digits are written one by one so that a zero in the tenths stays and a trailing zero
    // goes: 1005 gives "10.05", 150 gives "1.5". The input must not be negative, which the range
    // check in OldPriceText ensures.
    if (rest != 0) {
        text += '.';
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) {
            text += static_cast<char>('0' + rest % 10);
        }
    }
    return text;
}
} // namespace

void PayHelperNew::fields(engine::FieldVisitor& v) {
    v("billId", billId);
    v("off", off);
    v("button", button);
    v("invalidLbl", invalidLbl);
    v("titleLbl", titleLbl);
    v("priceLbl", priceLbl);
    v("discountLbl", discountLbl);
    v("tipLbl", tipLbl);
    v("coinsLbl", coinsLbl);
    v("gemsLbl", gemsLbl);
    v("propsLbl", propsLbl);
    v("removeLbl", removeLbl);
    v("privilegeLbl", privilegeLbl);
    v("coinsAmountLbl", coinsAmountLbl);
    v("gemsAmountLbl", gemsAmountLbl);
    v("propsAmountLbl", propsAmountLbl);
}

void PayHelperNew::awake() {
    if (button) {
        // The handler captures a Ref and tests it on each click instead of relying on a bare
        // `this`.
        engine::Ref<PayHelperNew> me(this);
        button->clicked.subscribe([me] {
            if (me) {
                me->OnButtonClick();
            }
        });
    }
}

void PayHelperNew::onEnable() {
    setText(titleLbl, Strings::Get(LanguageKey::UI_BEGINNERS_PACK_CAPITAL));
    setText(discountLbl, Strings::Get(LanguageKey::UI_SHOP_DISCOUNT_LABEL));
    setText(tipLbl, Strings::Get(LanguageKey::UI_SHOP_BUY_TIMES_LABEL));
    setText(coinsLbl, Strings::Get(LanguageKey::UI_LAB_COINS_CAPITAL));
    setText(gemsLbl, Strings::Get(LanguageKey::UI_LAB_GEMS_CAPITAL));
    setText(propsLbl, Strings::Get(LanguageKey::UI_LAB_PROPS_CAPITAL));
    setText(removeLbl, Strings::Get(LanguageKey::UI_LAB_REMOVE_CAPITAL));
    setText(privilegeLbl, Strings::Get(LanguageKey::UI_LAB_PRIVILEGE_CAPITAL));
    // With an unknown billId the captions above are already set, and the figures keep whatever
    // text they had.
    const InAppProfileNew* product = InAppDataNew::Product(billId);
    if (!product) {
        return;
    }
    setText(priceLbl, product->price);
    setText(coinsAmountLbl, std::to_string(product->amountOfCoins));
    setText(gemsAmountLbl, std::to_string(product->amountOfKeys));
    setText(propsAmountLbl, std::to_string(product->amountOfHeadstarts));
    if (invalidLbl) {
        // When no old price can be worked out, the label keeps its former text.
        if (auto old = OldPriceText(product->price, product->priceAmount, off)) {
            invalidLbl->setText(*old);
        }
        if (!product->removeAd) {
            setText(removeLbl, "");
            setText(privilegeLbl, "");
        }
    }
}

void PayHelperNew::OnButtonClick() {
    auto* ui = UIScreenControllerNew::Instance();
    if (!ui) {
        return;
    }
    if (!UIScreenControllerNew::CheckNetwork()) {
        ui->PushPopup(kNoNetworkPopup);
    }
    ui->ClosePopup();
}

bool PayHelperNew::Check() const {
    const auto& store = engine::SettingsStore::instance();
    const std::string number = std::to_string(billId);
    // The mere presence of the PaymentResult_ key fails the check, whatever its value. A missing
    // CheckResult_ key reads as 0 and passes.
    return !store.hasKey("PaymentResult_" + number) && store.getInt("CheckResult_" + number, 0) != 1;
}

std::string PayHelperNew::FloatText(float value) {
    std::array<char, 32> buffer{};
    // Without a precision argument to_chars gives the shortest form, so 4.99f becomes "4.99".
    // std::to_string would give "4.990000", which OldPriceText could not find in the price text.
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::to_string(value);
}

std::optional<std::string> PayHelperNew::OldPriceText(const std::string& priceText, float priceAmount,
                                                      float off) {
    // A discount of the whole price or more has no price before it.
    if (!(off < 1.0f) || !std::isfinite(priceAmount) || !std::isfinite(off)) {
        return std::nullopt;
    }
    // For 4.99 at an `off` of 0.5 this gives 9.98, then 998 cents. The negated test below also
    // rejects NaN, and its upper bound keeps the cast to 64 bits in range.
    const double old = static_cast<double>(priceAmount / (1.0f - off));
    const double cents = std::nearbyint(old * 100.0);
    if (!(cents >= 0 && cents < 1e15)) {
        return std::nullopt;
    }
    const std::string shown = FloatText(priceAmount);
    const std::string replacement = centsText(static_cast<std::int64_t>(cents));
    std::string text = priceText;
    // Only the number is swapped, so the text around it survives: "$4.99" becomes "$9.98". If the
    // number does not occur in the text, the text comes back unchanged.
    if (auto at = text.find(shown); at != std::string::npos) {
        text.replace(at, shown.size(), replacement);
    }
    return text;
}
