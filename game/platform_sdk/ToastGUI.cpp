/*
 * Keeps one lazily made toast object, which holds just the latest notice.
 */
#include "game/platform_sdk/ToastGUI.h"

#include "engine/core/Log.h"

#include <memory>

namespace Zenpa {
namespace {
std::unique_ptr<ToastGUI>& slot() {
    static std::unique_ptr<ToastGUI> toast;
    return toast;
}
} // namespace

ToastGUI& ToastGUI::Instance() {
    if (!slot()) {
        slot() = std::make_unique<ToastGUI>();
    }
    return *slot();
}

void ToastGUI::ResetForTests() {
    // References from Instance() dangle after this, and numbering restarts.
    slot().reset();
}

int ToastGUI::ShowToast(const std::string& text, float duration) {
    TxtContent = text;
    Duration = duration;
    engine::Log::info("[Toast] " + text);
    // Increments first, so the first toast returns 1.
    return ++PopUpID;
}

} // namespace Zenpa
