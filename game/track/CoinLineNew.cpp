/*
 * Lays coins from the shared pool along a line and keeps track of which lines stand on roofs.
 * Activating a line takes its coins and places them; a line whose origin is above its height limit
 * also joins the manager's list and shows or hides its coins by where the runner is. Deactivating
 * hands the coins back and takes the line off that list. The manager switches the listed lines
 * together or clears them, and roofLine tells a line whether it still has an entry to remove.
 */
#include "game/track/CoinLineNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/track/CoinLineManagerNew.h"
#include "game/track/CoinNew.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/TrackObjectNew.h"

ENGINE_REGISTER_COMPONENT(CoinLineNew);

namespace {
// With no runner the height reads as 0, so a line above the default limit of 70 starts hidden.
float runnerY() {
    const CharacterNew* runner = CharacterNew::Instance();
    return runner ? runner->transform().position().y : 0.0f;
}
bool inFlight() {
    GameNew* game = GameNew::Instance();
    return game && game->IsInFlypackMode();
}
} // namespace
ENGINE_REGISTER_COMPONENT(CoinLineManagerNew);

// Coins sit at offsets 0, step, 2 * step and so on, strictly short of length: the defaults 100 and
// 15 give 0 to 90, seven coins. A length of zero lays none, and an empty answer from the pool just
// leaves the line shorter.
void CoinLineNew::OnActivate() {
    auto& pool = CoinPoolNew::Instance();
    glm::vec3 origin = transform().position();
    glm::vec3 forward = transform().forward();
    // A spacing of zero would never reach the end of the line: one coin then.
    float step = coinSpacing > 0 ? coinSpacing : length + 1;
    for (float offset = 0; offset < length; offset += step) {
        auto* coin = pool.GetCoin();
        if (!coin) {
            break;
        }
        auto& object = coin->gameObject();
        object.setParent(&gameObject());
        // The position is set after the parent, in world space, so the line's own placement isn't
        // added a second time.
        object.transform().setPosition(origin + forward * offset);
        object.transform().setLocalScale({1, 1, 1});
        coin->Activate();
        activeCoins.emplace_back(coin);
    }
    // An origin exactly at the limit isn't a roof line; its coins stay out of the manager's hands.
    roofLine = origin.y > topLevelHight;
    if (roofLine) {
        CoinLineManagerNew::Instance().AddLine(*this);
        SetCoinsVisible(runnerY() > topLevelHight && !inFlight());
    }
}

// Each coin is deactivated before the pool gets it, and the list is emptied so that a later
// release can't hand the same coins back twice.
void CoinLineNew::ReleaseCoins() {
    auto& pool = CoinPoolNew::Instance();
    for (auto& c : activeCoins) {
        if (auto* coin = c.get()) {
            coin->Deactivate();
            pool.Put(*coin);
        }
    }
    activeCoins.clear();
}

void CoinLineNew::OnDeactivate() {
    ReleaseCoins();
    if (roofLine) {
        auto& lines = CoinLineManagerNew::Instance().topLevelPlaced;
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            if (it->get() == this) {
                lines.erase(it);
                break;
            }
        }
        roofLine = false;
    }
}

void CoinLineNew::SetCoinsVisible(bool visible) {
    for (auto& c : activeCoins) {
        auto* coin = c ? c->getComponent<CoinNew>() : nullptr;
        if (!coin) {
            return;
        }
        coin->SetVisible(visible);
    }
}

CoinLineManagerNew& CoinLineManagerNew::Instance() {
    static engine::Ref<CoinLineManagerNew> instance;
    if (!instance) {
        auto& engine = engine::Engine::current();
        instance = engine.findObjectOfType<CoinLineManagerNew>(true);
        if (!instance) {
            // Made on demand it must outlive the scene that asked first (the loading
            // scene goes once the cities are in).
            auto& host = engine.createObject("CoinLineManager");
            engine.dontDestroyOnLoad(host);
            instance = &host.addComponent<CoinLineManagerNew>();
        }
    }
    return *instance;
}

void CoinLineManagerNew::awake() {
    topLevelPlaced.reserve(16);
}

void CoinLineManagerNew::AddLine(CoinLineNew& line) {
    topLevelPlaced.emplace_back(&line);
}

void CoinLineManagerNew::RemoveLine(CoinLineNew& line) {
    line.SetCoinsVisible(true);
    for (auto it = topLevelPlaced.begin(); it != topLevelPlaced.end(); ++it) {
        if (it->get() == &line) {
            topLevelPlaced.erase(it);
            return;
        }
    }
}

void CoinLineManagerNew::ToggleLines(bool visible) {
    for (auto& l : topLevelPlaced) {
        if (auto* line = l.get()) {
            line->SetCoinsVisible(visible);
        }
    }
}

// Coins are made visible before they are released, since ReleaseCoins empties the list
// SetCoinsVisible works on. Clearing roofLine keeps a later OnDeactivate from searching for an
// entry that is gone.
void CoinLineManagerNew::ClearTopLevelLines() {
    for (auto& l : topLevelPlaced) {
        if (auto* line = l.get()) {
            line->SetCoinsVisible(true);
            line->ReleaseCoins();
            line->roofLine = false;
        }
    }
    topLevelPlaced.clear();
}
