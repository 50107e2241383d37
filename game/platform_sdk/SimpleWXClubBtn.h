#pragma once

#include "game/platform_sdk/IWXClubBtn.h"

#include <string>

namespace Zenpa {

// The button of platforms without a game club: there, but it does nothing.
class SimpleWXClubBtn : public IWXClubBtn {
public:
    void Hide() override {}
    void Show() override {}
    void Destroy() override {}
    void SetShareStyle(const std::string&, const std::string&, const std::string&) {}
};

} // namespace Zenpa
