#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <optional>
#include <string>

// The beginner's-pack panel: one bundle of the product table with its price, the price
// before the discount and what it holds. Its pay button carries out no purchase: it only
// checks the network (which the desktop never has) and closes the popup at the head.
class PayHelperNew : public engine::Component {
    ENGINE_COMPONENT(PayHelperNew)
public:
    static constexpr const char* kNoNetworkPopup = "NoNetworkPopup";

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;

    void OnButtonClick();
    // Whether the store flags of the product look unpaid. Informational only: nothing
    // is granted or offered from these settings, which anyone can edit.
    bool Check() const;
    int BillId() const { return billId; }

    // The price before a discount of `off` (a fraction below 1), rounded to cents and put
    // in place of the number in `priceText`; none when the discount leaves no old price.
    static std::optional<std::string> OldPriceText(const std::string& priceText, float priceAmount,
                                                   float off);
    // The shortest text that reads back as the float, as the store's price numbers print.
    static std::string FloatText(float value);

    int billId = 15;
    float off = 0.5f;
    engine::Ref<engine::UIButton> button;
    engine::Ref<engine::UILabel> invalidLbl, titleLbl, priceLbl, discountLbl, tipLbl, coinsLbl, gemsLbl,
        propsLbl, removeLbl, privilegeLbl;
    // What the bundle holds, from the same row.
    engine::Ref<engine::UILabel> coinsAmountLbl, gemsAmountLbl, propsAmountLbl;
};
