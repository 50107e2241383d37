/*
 * Announces a newly unlocked city once. The profile holds the city's order number: a positive one
 * is waiting to be announced, and Show fills in the texts and negates it. The title is set apart
 * from this, whenever the popup is enabled, and the button closes the popup.
 */
#include "game/screens/UnlockNewScreenPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/track/CityNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UnlockNewScreenPopupNew);

void UnlockNewScreenPopupBase::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("cityTexture", cityTexture);
    v("titleLbl", titleLbl);
    v("contentLbl", contentLbl);
    v("tipLbl", tipLbl);
    v("okButton", okButton);
}

void UnlockNewScreenPopupNew::Init() {
    UIBaseScreenNew::Init();
    if (auto* button = okButton ? okButton->getComponent<engine::UIButton>() : nullptr) {
        button->clicked.subscribe([] {
            if (auto* ui = UIScreenControllerNew::Instance()) {
                ui->ClosePopup();
            }
        });
    }
}

void UnlockNewScreenPopupNew::onEnable() {
    if (titleLbl) {
        titleLbl->setText(Strings::Get(LanguageKey::UNLOCK_NEWSCENE_POPUP_TITLE));
    }
}

void UnlockNewScreenPopupNew::Show() {
    UIBaseScreenNew::Show();
    auto& profile = PlayerInfoNew::Instance();
    const int order = profile.forceNextCityOrder();
    // Zero or a negative order means there is nothing to announce, so the texts are left alone.
    // After order 3 has been shown the profile holds -3, and the next Show stops here.
    if (order <= 0) {
        return;
    }
    const CityNew* city =
        TrackControllerNew::HasInstance() ? TrackControllerNew::Instance().GetCity(order) : nullptr;
    // Without a track controller or a matching city the texts are emptied, so that no template
    // text shows. The order stays positive, and a later Show can still announce the city.
    if (!city) {
        for (auto* label : {tipLbl.get(), contentLbl.get()}) {
            if (label) {
                label->setText("");
            }
        }
        return;
    }
    // Announced: the negative order keeps it from being shown again.
    profile.forceNextCityOrder(-order);
    // The translated city name is put into both the tip and the description.
    const std::string name = Strings::Get(city->cityName);
    if (tipLbl) {
        tipLbl->setText(
            TextFormatNew::Arg0(Strings::Get(LanguageKey::UNLOCK_NEWSCENE_POPUP_SCENE_NAME), name));
    }
    if (contentLbl) {
        contentLbl->setText(
            TextFormatNew::Arg0(Strings::Get(LanguageKey::UNLOCK_NEWSCENE_POPUP_SCENE_DESCRIP), name));
    }
}
