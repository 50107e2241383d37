#pragma once

#include "engine/core/Component.h"
#include "game/progression/InAppDataNew.h"
#include "game/progression/InAppManagerPopupDataNew.h"

#include <optional>

// Prepares the shortage popup: what is missing, in which currency, and whether it arose
// inside a popup. Lives on one object that outlives scene loads.
class InAppManagerNew : public engine::Component {
    ENGINE_COMPONENT(InAppManagerNew)

    static constexpr const char* kObjectName = "InAppManagerNew";
    static constexpr const char* kShortagePopup = "NotEnoughCurencyPopup";

    // Makes the object once per engine.
    static void Init();
    // The manager, made on first use; null when no engine runs.
    static InAppManagerNew* instance();

    void awake() override;
    void onDestroy() override;

    // Fills the popup data for `cost` of the currency and pushes the shortage popup;
    // without a screen controller nothing is kept or shown.
    void SetupNativePopup(int cost, bool isPopup, InAppDataNew::DataType type);
    // None until a shortage is prepared, and again once the popup forgets it on hiding.
    const std::optional<InAppManagerPopupDataNew>& GetPopupData() const { return popupData_; }
    void ForgetPopupData() { popupData_.reset(); }

private:
    std::optional<InAppManagerPopupDataNew> popupData_;
    inline static InAppManagerNew* current_ = nullptr;
};
