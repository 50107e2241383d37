/*
 * Runs the coin magnet as a routine and flies the coins it catches to the runner. Begain puts a
 * handler on the runner's trigger zone and holds it until the time is up or the magnet is stopped;
 * each coin that enters goes through PullIfInBand, which starts a Pull routine of its own. The
 * zone and its single event handle are shared with the hoverboard, so the magnet leaves the zone
 * alone while an active hoverboard has its magnet on.
 */
#include "game/track/CoinMagnetNew.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/CoroutineCNew.h"
#include "game/core/OnTriggerObjectNew.h"
#include "game/core/myTweenNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/CoinNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/PowerupTallyNew.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<CoinMagnetNew>& slot() {
    static std::unique_ptr<CoinMagnetNew> instance;
    return instance;
}

// The trigger zone on the runner named `name`, with its forwarder.
OnTriggerObjectNew* zone(const char* name) {
    CharacterNew* c = CharacterNew::Instance();
    engine::GameObject* object = c ? c->gameObject().findChild(name) : nullptr;
    return object ? object->getComponent<OnTriggerObjectNew>() : nullptr;
}

engine::EventHandle& zoneHandle() {
    static engine::EventHandle handle = 0;
    return handle;
}

void setZoneCollider(OnTriggerObjectNew& z, bool on) {
    if (auto* collider = z.getComponent<engine::Collider>()) {
        collider->setEnabled(on);
    }
}

bool hoverboardPullsWithMagnet() {
    const HelmetNew& helmet = HelmetNew::Instance();
    return helmet.IsActive && helmet.useMagnet;
}
} // namespace

CoinMagnetNew& CoinMagnetNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<CoinMagnetNew>();
    }
    return *slot();
}

// The handle belongs to a subscription made during the old instance's time, so it is forgotten
// along with it.
void CoinMagnetNew::ResetInstance() {
    slot().reset();
    zoneHandle() = 0;
}

// Clearing the event first leaves one handler, so the magnet and the hoverboard can't both pull
// the same coin. The collider goes on last, when the handler is already there to hear an entry.
void CoinMagnetNew::OwnZone(std::function<void(engine::Collider&)> handler) {
    OnTriggerObjectNew* z = zone("CoinMagnetCollider");
    if (!z) {
        return;
    }
    z->OnEnter.clear();
    zoneHandle() = z->OnEnter.subscribe(std::move(handler));
    setZoneCollider(*z, true);
}

void CoinMagnetNew::ReleaseZone() {
    if (OnTriggerObjectNew* z = zone("CoinMagnetCollider")) {
        setZoneCollider(*z, false);
        z->OnEnter.unsubscribe(zoneHandle());
    }
    // Forgotten even when the zone can't be found, so that no later release uses an old handle.
    zoneHandle() = 0;
}

// The instance is reused from one magnet to the next, so the pause and stop flags are set afresh
// before the waiting loop tests them.
engine::Routine CoinMagnetNew::Begain() {
    GameStatsNew& stats = GameStatsNew::Instance();
    stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    RegisterTimer(PropTypeNew::coinmagnet);
    PowerupTallyNew::Count("coinmagnet");
    paused_ = false;
    StopStumble();
    AudioPlayerNew::instance().PlaySound("bmx_magnet_on", true);
    if (!hoverboardPullsWithMagnet()) {
        OwnZone([this](engine::Collider& other) { CoinTriggerHit(other); });
    }
    IsActive = true;
    stop_ = StopFlagNew::DONT_STOP;
    while (StillRunning()) {
        co_await engine::nextFrame();
    }
    // Asked again rather than remembered from the start: a hoverboard may have taken the zone over
    // meanwhile, and releasing it would end that pull. The closing sound is also left out then,
    // and when the magnet ended without timing out.
    if (!hoverboardPullsWithMagnet()) {
        ReleaseZone();
        if (TimedOut()) {
            AudioPlayerNew::instance().PlaySound("bmx_magnet_off", true);
        }
    }
    IsActive = false;
}

void CoinMagnetNew::CoinTriggerHit(engine::Collider& other) {
    PullIfInBand(other, pullSpeed, true);
}

// The bands are below 0, from 0 up to but not including 70, and 70 or more. Heights 5 and 60
// match, while 69 and 70 don't, so a runner on the ground can't pull coins off a roof.
bool CoinMagnetNew::SameHeightBand(float a, float b) {
    auto band = [](float y) { return y >= 70 ? 2 : (y >= 0 ? 1 : 0); };
    return band(a) == band(b);
}

glm::vec3 CoinMagnetNew::MagnetPosition() {
    CharacterNew* c = CharacterNew::Instance();
    return c ? c->transform().position() + glm::vec3(0, 6, 0) : glm::vec3(0);
}

void CoinMagnetNew::PullIfInBand(engine::Collider& other, float speed, bool countMagnet) {
    auto* coin = other.gameObject().getComponent<CoinNew>();
    CharacterNew* c = CharacterNew::Instance();
    if (!coin || !c || !coin->canPickup) {
        return;
    }
    if (!SameHeightBand(c->transform().position().y, coin->transform().position().y)) {
        return;
    }
    // With its collider off the coin can't enter the zone again and start a second pull while it
    // is flying.
    other.setEnabled(false);
    CoroutineCNew::Instance().StartCoroutineC(Pull(coin, speed, countMagnet));
}

// The coin comes in as a plain pointer and is held by a handle made inside the routine:
// handles passed as routine arguments are not released reliably by the compiler.
engine::Routine CoinMagnetNew::Pull(CoinNew* pulled, float speed, bool countMagnet) {
    engine::Ref<CoinNew> coin(pulled);
    CharacterNew* c = CharacterNew::Instance();
    if (!coin || !c) {
        co_return;
    }
    const glm::vec3 start = coin->transform().position();
    GameNew* game = GameNew::Instance();
    const float normalized = game ? game->NormalizedGameSpeed() : 1.0f;
    const float rate = speed * normalized;
    // At speed 200 and normalized speed 1, a coin 50 away takes 0.25 seconds; a faster run
    // shortens the flight in proportion.
    const float distance = glm::distance(start, c->transform().position());
    // No pull speed (a standing runner) brings the coin at once instead of never.
    const float duration = rate > 0 ? distance / rate : 0.0f;
    // Made before the wait: a lambda with handles inside the awaited expression would
    // outlive its frame.
    engine::Routine tween = myTweenNew::To(duration, [coin, start](float t) {
        if (coin) {
            // Squaring t starts the coin slowly and speeds it up: halfway through the time it has
            // gone a quarter of the way. The target is read anew at each step, so the coin still
            // ends at a runner who keeps moving.
            const float k = std::min(t * t, 1.0f);
            coin->transform().setPosition(start + k * (MagnetPosition() - start));
        }
    });
    co_await tween;
    // Runner and coin may both have gone during the wait, so they are checked again before the
    // pickup is reported.
    CharacterNew* runner = CharacterNew::Instance();
    if (!coin || !runner) {
        co_return;
    }
    runner->NotifyPickup(coin.get());
    if (countMagnet) {
        GameStatsNew& stats = GameStatsNew::Instance();
        stats.coinsCoinMagnet(stats.coinsCoinMagnet() + 1);
    }
}
