/*
 * Keeps one manager object alive across scenes and turns a currency shortage into the text of a
 * popup. Init makes the object, awake claims the shared pointer and instance hands it out.
 * SetupNativePopup works out what is missing from the player's balance, stores the popup data and
 * pushes the popup.
 */
#include "game/progression/InAppManagerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(InAppManagerNew);

void InAppManagerNew::Init() {
    if (current_ || !engine::Engine::hasCurrent()) {
        return;
    }
    auto& engine = engine::Engine::current();
    auto& object = engine.createObject(kObjectName);
    object.addComponent<InAppManagerNew>();
    engine.dontDestroyOnLoad(object);
}

InAppManagerNew* InAppManagerNew::instance() {
    Init();
    return current_;
}

void InAppManagerNew::awake() {
    // One manager per process: a copy brought by a scene leaves at once.
    if (current_ && current_ != this) {
        engine::Engine::current().destroy(gameObject());
        return;
    }
    current_ = this;
}

// A copy turned away in awake ends here too, and must not clear the pointer of the manager in use.
void InAppManagerNew::onDestroy() {
    if (current_ == this) {
        current_ = nullptr;
    }
}

void InAppManagerNew::SetupNativePopup(int cost, bool isPopup, InAppDataNew::DataType type) {
    // Every kind other than CoinNew counts as keys here, None and Coin_Key included.
    const bool coins = type == InAppDataNew::DataType::CoinNew;
    auto& profile = PlayerInfoNew::Instance();
    // A cost of 500 against 420 coins leaves 80 missing and takes the plural text; a cost of 421
    // leaves 1 and takes the singular.
    const int missing = SatIntNew::sub(cost, coins ? profile.amountOfCoins() : profile.amountOfKeys());
    LanguageKey title = coins ? LanguageKey::NOT_ENOUGH_COINS : LanguageKey::NOT_ENOUGH_KEYS;
    LanguageKey text;
    if (coins) {
        text = missing > 1 ? LanguageKey::PURCHASE_COINS_MULTIPLE_NO_INTERNET
                           : LanguageKey::PURCHASE_COINS_ONE_NO_INTERNET;
    } else {
        text = missing > 1 ? LanguageKey::PURCHASE_KEYS_MULTIPLE_NO_INTERNET
                           : LanguageKey::PURCHASE_KEYS_ONE_NO_INTERNET;
    }
    auto* ui = UIScreenControllerNew::Instance();
    if (!ui) {
        return;
    }
    // Stored before the push, so that the popup finds its data when it opens.
    popupData_ = InAppManagerPopupDataNew{isPopup, Strings::Get(title), coins,
                                          TextFormatNew::Arg0(Strings::Get(text), std::to_string(missing))};
    ui->PushPopup(kShortagePopup);
}
