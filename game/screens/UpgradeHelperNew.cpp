/*
 * Fills one upgrade row from the upgrade table and keeps its tier bar and buy button current.
 * InitPermanent ties the row to a kind and has to run first, because RefreshUpgrade does nothing
 * until it has.
 */
#include "game/screens/UpgradeHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/Strings.h"
#include "game/core/UtilsNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/screens/BuyButtonIngameNew.h"
#include "game/screens/UITierHelperNew.h"

ENGINE_REGISTER_COMPONENT(UpgradeHelperNew);

void UpgradeHelperNew::fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("title", title);
    v("description", description);
    v("tierHelper", tierHelper);
    v("buyButton", buyButton);
}

void UpgradeHelperNew::InitPermanent(PropTypeNew kind) {
    type = kind;
    const UpgradeNew* row = UpgradesNew::Find(kind);
    // A kind without a table row leaves the icon and texts untouched, while the tier bar and
    // button are still set up.
    if (row && icon) {
        icon->setSpriteName(row->iconName);
    }
    if (row && title) {
        title->setText(UtilsNew::toUpper(Strings::Get(row->name)));
    }
    if (row && description) {
        description->setText(Strings::Get(row->description));
    }
    if (tierHelper) {
        tierHelper->SetupTiers(kind);
    }
    if (buyButton) {
        buyButton->initBuyButton(kind);
    }
    inited = true;
}

void UpgradeHelperNew::RefreshUpgrade(PropTypeNew freeType) {
    if (!inited) {
        return;
    }
    if (tierHelper) {
        tierHelper->ResetTiers();
    }
    if (buyButton) {
        // The flag is false only for the row whose kind is the free one.
        buyButton->Reload(freeType != type);
    }
}
