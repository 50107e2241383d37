/*
 * Turns entries of the in-app product table into shop buttons and opens a confirmation when one is
 * tapped. FillTable copies the template for each kept product, stores the product number in index
 * and calls Setup, which writes the amount. A tap runs OnClick, which looks the same entry up
 * again and hands ShopManagerNew a callback to Pay. index is the link to the product, so it must
 * be set before Setup.
 */
#include "game/screens/CoinButtonHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIScrollView.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/InAppProfileNew.h"
#include "game/progression/ShopManagerNew.h"

ENGINE_REGISTER_COMPONENT(CoinButtonHelperNew);

void CoinButtonHelperNew::fields(engine::FieldVisitor& v) {
    DiscountButtonNew::fields(v);
    v("index", index);
    v("button", button);
}

void CoinButtonHelperNew::awake() {
    DiscountButtonNew::awake();
    // An assigned button takes precedence over the one on this object.
    engine::UIButton* target = button ? button.get() : gameObject().getComponent<engine::UIButton>();
    if (target) {
        engine::Ref<CoinButtonHelperNew> me(this);
        target->clicked.subscribe([me] {
            if (me) {
                me->OnClick();
            }
        });
    }
}

void CoinButtonHelperNew::Setup() {
    const InAppProfileNew* product = InAppDataNew::Product(index);
    // An index that is not in the table leaves the button's text as it was.
    if (!product) {
        return;
    }
    // Types other than CoinNew count as keys: such a product with amountOfKeys 5 shows the key
    // text with 5.
    const bool coins = product->type == InAppDataNew::DataType::CoinNew;
    const LanguageKey key = coins ? LanguageKey::COIN_BUTTON_HELPER_NUMBER_OF_COINS
                                  : LanguageKey::COIN_BUTTON_HELPER_NUMBER_OF_KEYS;
    ShowNoDiscount(TextFormatNew::Arg0(
        Strings::Get(key), std::to_string(coins ? product->amountOfCoins : product->amountOfKeys)));
}

void CoinButtonHelperNew::ShowNoDiscount(const std::string& fallback) {
    // This overload hides the base one, so the call has to name the base class; it adds the
    // button's own index.
    DiscountButtonNew::ShowNoDiscount(index, fallback);
}

void CoinButtonHelperNew::OnClick() {
    const InAppProfileNew* product = InAppDataNew::Product(index);
    if (!product) {
        return;
    }
    const bool coins = product->type == InAppDataNew::DataType::CoinNew;
    // The callback is handed to the shop and may run later, so it tests the reference before
    // calling Pay.
    engine::Ref<CoinButtonHelperNew> me(this);
    ShopManagerNew::Instance().SetShopType(
        coins ? LanguageKey::ListTitle_label_03 : LanguageKey::ListTitle_label_04, product->iconName,
        coins ? product->amountOfCoins : product->amountOfKeys, 0, product->price, [me] {
            if (me) {
                me->Pay();
            }
        });
}

void CoinButtonHelperNew::Pay() {
    engine::Log::info(kNoPaySdk);
}

std::vector<CoinButtonHelperNew*>
CoinButtonHelperNew::FillTable(engine::GameObject& parent, const engine::TemplateRef& prefab,
                               engine::UIScrollView* drag,
                               const std::function<bool(const InAppProfileNew&)>& keep) {
    std::vector<CoinButtonHelperNew*> made;
    auto source = prefab.get();
    if (!source) {
        return made;
    }
    for (const auto& [number, product] : InAppDataNew::inAppData()) {
        if (keep && !keep(product)) {
            continue;
        }
        engine::GameObject* copy = engine::Engine::current().instantiate(*source, &parent);
        auto* helper = copy ? copy->getComponentInChildren<CoinButtonHelperNew>(true) : nullptr;
        if (!helper) {
            continue;
        }
        copy->setName(TextFormatNew::D3(number));
        // Setup reads the product through index, so the number has to be stored first.
        helper->index = number;
        helper->Setup();
        if (drag) {
            // A drag component already on the copy is reused rather than joined by a second one.
            auto* dragger = copy->getComponent<engine::UIDragScrollView>();
            (dragger ? *dragger : copy->addComponent<engine::UIDragScrollView>()).scrollView =
                engine::Ref<engine::UIScrollView>(drag);
        }
        made.push_back(helper);
    }
    return made;
}
