/*
 * Decides which notice dots are lit. A change first updates the stored value of a kind, from its
 * provider or from the caller, and then walks the registered widgets, lighting each dot whose mask
 * holds a kind with a true value. Values must be updated before the walk, because drawing reads
 * only stored values and asks no provider.
 */
#include "game/progression/NotificationsObserverNew.h"

#include "engine/core/GameObject.h"

namespace {

std::unique_ptr<NotificationsObserverNew>& slot() {
    static std::unique_ptr<NotificationsObserverNew> instance;
    return instance;
}

bool hasBit(int mask, int bit) {
    // The upper limit keeps the shift clear of the sign bit. With mask 5, bits 0 and 2 pass and
    // bit 1 does not.
    return bit >= 0 && bit < 31 && (mask & (1 << bit)) != 0;
}

} // namespace

NotificationsObserverNew& NotificationsObserverNew::Instance() {
    if (!slot()) {
        slot().reset(new NotificationsObserverNew());
    }
    return *slot();
}

void NotificationsObserverNew::ResetInstance() {
    // References handed out earlier dangle after this; the next Instance call builds a fresh
    // observer without providers, true values or widgets.
    slot().reset();
}

NotificationsObserverNew::NotificationsObserverNew() {
    for (int t = 0; t < kKinds; ++t) {
        // Seeding the map fixes the accepted kinds: later lookups use find, so None matches no
        // entry and is ignored.
        notificationData[static_cast<NotificationTypeNew>(t)] = {};
    }
}

NotifucationInfoNew* NotificationsObserverNew::info(NotificationTypeNew type) {
    auto it = notificationData.find(type);
    return it == notificationData.end() ? nullptr : &it->second;
}

void NotificationsObserverNew::RegisterUpdateNotificationValue(NotificationTypeNew type,
                                                               std::function<bool()> provider) {
    if (auto* i = info(type)) {
        i->updateNotificationValue = std::move(provider);
    }
}

void NotificationsObserverNew::SetNotificationInfoValue(NotificationTypeNew type, bool value) {
    if (auto* i = info(type)) {
        i->value = value;
    }
}

void NotificationsObserverNew::RefreshNotificationData(NotificationTypeNew type) {
    if (auto* i = info(type)) {
        i->SetValue();
    }
}

bool NotificationsObserverNew::GetValueByNotificationType(NotificationTypeNew type) const {
    auto it = notificationData.find(type);
    return it != notificationData.end() && it->second.value;
}

void NotificationsObserverNew::RegisterNotificationAction(engine::GameObject* object) {
    if (!object) {
        return;
    }
    if (auto* widget = object->getComponent<NotificationNew>()) {
        // Adding a widget does not draw it; its dots change at the next refresh.
        notifications.emplace_back(widget);
    }
}

void NotificationsObserverNew::SetNotificationID(NotificationNew& widget, int id, int order) {
    bool shown = false;
    for (int t = 0; t < kKinds; ++t) {
        // One true kind is enough. Mask 5 lights the dot when kind 0 or kind 2 is true.
        shown = shown || (hasBit(id, t) && GetValueByNotificationType(static_cast<NotificationTypeNew>(t)));
    }
    widget.SetNotification(order, shown);
}

void NotificationsObserverNew::RefreshOneNotificationShow(NotificationTypeNew type, NotificationNew& widget) {
    const auto& ids = widget.GetIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (hasBit(ids[i], static_cast<int>(type))) {
            // Recomputed from the whole mask, since another kind may keep the dot lit after this
            // one turns false.
            SetNotificationID(widget, ids[i], static_cast<int>(i));
        }
    }
}

void NotificationsObserverNew::RefreshOneNotificationShow(NotificationNew& widget) {
    const auto& ids = widget.GetIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SetNotificationID(widget, ids[i], static_cast<int>(i));
    }
}

void NotificationsObserverNew::RefreshNotificationListShow(NotificationTypeNew type) {
    for (auto& widget : notifications) {
        if (widget) {
            RefreshOneNotificationShow(type, *widget);
        }
    }
}

void NotificationsObserverNew::RefreshNotificationListShow() {
    for (auto& widget : notifications) {
        if (widget) {
            RefreshOneNotificationShow(*widget);
        }
    }
}

void NotificationsObserverNew::NotifyNotificationDataChange(NotificationTypeNew type) {
    RefreshNotificationData(type);
    RefreshNotificationListShow(type);
}

void NotificationsObserverNew::NotifyNotificationDataChange() {
    // All values come first, as one dot may combine several kinds.
    for (int t = 0; t < kKinds; ++t) {
        RefreshNotificationData(static_cast<NotificationTypeNew>(t));
    }
    RefreshNotificationListShow();
}

void NotificationsObserverNew::NotifyNotificationDataChange(NotificationTypeNew type, bool value) {
    // The given value stands until a refresh of this kind asks its provider, if it has one.
    SetNotificationInfoValue(type, value);
    RefreshNotificationListShow(type);
}
