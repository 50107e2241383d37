/*
 * Shows a reward in the cell and keeps a copy of it for paying later. RefreshUI stores the copy
 * before it touches the widgets, so GetReward works with widgets unset and after the caller's
 * reward is gone. A null reward leaves the earlier one shown and payable.
 */
#include "game/progression/UIRewardHelperNew.h"

#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/screens/UpdateRewardManagerNew.h"

#include <cctype>
#include <optional>
#include <string>

ENGINE_REGISTER_COMPONENT(UIRewardHelperNew);

namespace {
// "#rrggbb" or "#rrggbbaa", the '#' optional; none for any other text, so a table's typo
// leaves the label's own colour.
std::optional<engine::Color> parseColour(std::string text) {
    if (!text.empty() && text.front() == '#') {
        text.erase(0, 1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    for (const char c : text) {
        // Checked before converting, since stoul would read "1g" as 1 and throw on "gg".
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    auto byte = [&text](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoul(text.substr(at, 2), nullptr, 16));
    };
    // "#ff8000" gives 255, 128, 0 with alpha 255.
    return engine::Color::fromBytes(byte(0), byte(2), byte(4), text.size() == 8 ? byte(6) : 255);
}
} // namespace

void UIRewardHelperNew::fields(engine::FieldVisitor& v) {
    v("uiReward", uiReward);
}

void UIRewardHelperNew::RefreshUI(const UpdateRewardNew* reward) {
    if (!reward) {
        return;
    }
    reward_ = *reward;
    // An empty icon name keeps the sprite of the reward shown before; an unreadable colour keeps
    // the label's current one in the same way.
    if (uiReward.icon && !reward->icon.empty()) {
        uiReward.icon->setSpriteName(reward->icon);
    }
    if (uiReward.number) {
        uiReward.number->setText("X " + std::to_string(reward->number));
        if (const auto colour = parseColour(reward->color)) {
            uiReward.number->setColor(*colour);
        }
    }
}

void UIRewardHelperNew::GetReward(int multiple) const {
    if (reward_) {
        UpdateRewardManagerNew::GetReward(&*reward_, multiple);
    }
}
