#pragma once

namespace Zenpa {

// The game-club button some mini-game platforms draw over the game.
class IWXClubBtn {
public:
    virtual ~IWXClubBtn() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

} // namespace Zenpa
