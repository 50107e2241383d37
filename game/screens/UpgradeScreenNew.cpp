/*
 * Builds the upgrade rows once and refreshes them at each showing and after each purchase. Init
 * empties the row list and wires the close button; the first Show creates the rows through
 * CreatePropItem, and RefreshUpgrade hands them all the same free kind. While enabled, the screen
 * listens for purchases, and each one clears the free kind so that it is chosen again.
 */
#include "game/screens/UpgradeScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "game/core/LanguageKey.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/screens/UpgradeHelperNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UpgradeScreenNew);

void UpgradeScreenNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("titleLabel", titleLabel);
    v("table", table);
    v("scrollView", scrollView);
    v("closeButton", closeButton);
    v("rowTemplate", rowTemplate);
    v("rowHeight", rowHeight);
}

void UpgradeScreenNew::Init() {
    UIBaseScreenNew::Init();
    items.clear();
    items.reserve(UpgradesNew::upgrades.size());
    if (titleLabel) {
        titleLabel->setText(Strings::Get(LanguageKey::UPGRADES_TITLE));
    }
    OpenCoinKeybox();
    if (auto* button = closeButton ? closeButton->getComponent<engine::UIButton>() : nullptr) {
        button->clicked.subscribe([] {
            if (auto* ui = UIScreenControllerNew::Instance()) {
                ui->BackToPrevious();
            }
        });
    }
    // RefreshUpgrade returns early until this is set, so Init has to come before Show.
    inited_ = true;
}

void UpgradeScreenNew::Show() {
    UIBaseScreenNew::Show();
    FillTable();
    RefreshUpgrade();
    SDKManager::Instance().TrackEvent("UE", "view_show", std::string("道具升级"));
}

void UpgradeScreenNew::onEnable() {
    // A second subscription would overwrite purchaseHandle_, and onDisable could then no longer
    // remove the first.
    if (subscribed_) {
        return;
    }
    engine::Ref<UpgradeScreenNew> me(this);
    purchaseHandle_ = PurchaseHandlerNew::AddOnUpgradePurchase([me] {
        if (me) {
            me->OnUpgradePurchase();
        }
    });
    subscribed_ = true;
}

void UpgradeScreenNew::onDisable() {
    if (subscribed_) {
        PurchaseHandlerNew::RemoveOnUpgradePurchase(purchaseHandle_);
        subscribed_ = false;
    }
}

void UpgradeScreenNew::FillTable() {
    if (filled_) {
        return;
    }
    // Set before the loop, so a row that could not be made is not tried again at a later Show.
    filled_ = true;
    int index = 0;
    for (PropTypeNew kind : UpgradesNew::kTieredKinds) {
        CreatePropItem(kind, index++);
    }
}

UpgradeHelperNew* UpgradeScreenNew::CreatePropItem(PropTypeNew kind, int index) {
    engine::GameObject* parent = table ? table.get() : &gameObject();
    engine::GameObject* made = engine::Engine::current().instantiate(rowTemplate.path(), parent);
    UpgradeHelperNew* row = made ? made->getComponent<UpgradeHelperNew>() : nullptr;
    // Nothing enters items in this case, but FillTable has already advanced the index, so the
    // failed row's place stays empty.
    if (!row) {
        return nullptr;
    }
    row->InitPermanent(kind);
    if (auto* drag = made->getComponent<engine::UIDragScrollView>(); drag && scrollView) {
        drag->scrollView = scrollView;
    }
    // Named by its place so that the table keeps the list's order.
    made->setName(TextFormatNew::D3(index));
    // Rows run downward: at the default height of 170, index 2 sits at y = -340.
    made->transform().setLocalPosition({0, -rowHeight * static_cast<float>(index), 0});
    if (!made->getComponent<engine::UIHitRect>()) {
        made->addComponent<engine::UIHitRect>();
    }
    items.emplace_back(row);
    return row;
}

void UpgradeScreenNew::RefreshUpgrade() {
    if (!inited_) {
        return;
    }
    // The choice is made only while none is held, so reopening the screen keeps the same free kind
    // until a purchase clears it.
    if (freeType == PropTypeNew::_notset) {
        freeType = UpgradesNew::ChooseFreeType([](int count) { return engine::Random::range(0, count); });
    }
    for (auto& item : items) {
        if (item) {
            item->RefreshUpgrade(freeType);
        }
    }
}

void UpgradeScreenNew::OnUpgradePurchase() {
    freeType = PropTypeNew::_notset;
    RefreshUpgrade();
}
