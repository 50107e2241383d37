/*
 * Hands out coins, takes them back and turns the registered rotating pickups. Free coins wait in a
 * list that is served from the front and refilled at the back; an empty list makes GetCoin build a
 * new coin from the prefab. A routine started on enable trims the free coins at intervals. Whoever
 * takes a coin has to put it back once, since the count of active coins rests on that pairing.
 */
#include "game/track/CoinPoolNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/run/CharacterNew.h"
#include "game/track/PickupRotateNew.h"
#include "game/track/TrackObjectNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(CoinPoolNew);

namespace {
engine::Ref<CoinPoolNew>& instanceRef() {
    static engine::Ref<CoinPoolNew> instance;
    return instance;
}
} // namespace

void CoinPoolNew::fields(engine::FieldVisitor& v) {
    v("spawnSpacing", spawnSpacing);
    v("coinPrefab", coinPrefab);
    v("spawnPoint", spawnPoint);
    v("numDeletedPerCleanup", numDeletedPerCleanup);
    v("cleanupIntervalInSeconds", cleanupIntervalInSeconds);
}

CoinPoolNew& CoinPoolNew::Instance() {
    auto& ref = instanceRef();
    if (!ref) {
        auto& engine = engine::Engine::current();
        if (auto* found = engine.findObjectOfType<CoinPoolNew>(true)) {
            ref = found;
        } else {
            // Made on demand it must outlive the scene that asked first (the loading
            // scene goes once the cities are in).
            auto& host = engine.createObject("CoinPool");
            engine.dontDestroyOnLoad(host);
            ref = &host.addComponent<CoinPoolNew>();
        }
    }
    return *ref;
}

bool CoinPoolNew::HasInstance() {
    return static_cast<bool>(instanceRef());
}

// A pool that wakes before anyone asks for it registers itself here. The collected_ flag keeps a
// second awake from listing the same child coins again.
void CoinPoolNew::awake() {
    if (!instanceRef()) {
        instanceRef() = this;
    }
    if (collected_) {
        return;
    }
    collected_ = true;
    coins.reserve(64);
    for (auto& child : gameObject().children()) {
        if (auto* coin = child->getComponent<TrackObjectNew>()) {
            coins.emplace_back(coin);
        }
    }
}

void CoinPoolNew::onEnable() {
    startRoutine(cleanup());
}

engine::Routine CoinPoolNew::cleanup() {
    for (;;) {
        // The loop ends itself once the pool is off; onEnable starts a fresh one.
        if (!isActiveAndEnabled()) {
            co_return;
        }
        Trim();
        // A zero or negative interval would trim every frame; once a frame is the least.
        if (cleanupIntervalInSeconds > 0) {
            co_await engine::seconds(cleanupIntervalInSeconds);
        } else {
            co_await engine::nextFrame();
        }
    }
}

// Works from the back, so erasing doesn't shift the indexes still to come and the coins next in
// line at the front last longest. With three coins free and the default setting all three go, and
// GetCoin then builds new ones. Entries whose coin no longer exists are dropped as well.
void CoinPoolNew::Trim() {
    int n = static_cast<int>(coins.size());
    if (n == 0) {
        return;
    }
    int step = std::clamp(numDeletedPerCleanup, 0, n);
    int lowest = std::max(0, n - step - 1);
    for (int i = n - 1; i >= lowest; --i) {
        if (auto* coin = coins[static_cast<std::size_t>(i)].get()) {
            engine::Engine::current().destroy(coin->gameObject());
        }
        coins.erase(coins.begin() + i);
    }
}

TrackObjectNew* CoinPoolNew::makeCoin() {
    auto source = coinPrefab.get();
    if (!source) {
        return nullptr;
    }
    auto* object = engine::Engine::current().instantiate(*source, &gameObject());
    if (!object) {
        return nullptr;
    }
    object->transform().setPosition(spawnPoint + spawnSpacing * static_cast<float>(coins.size()));
    // The quaternion constructor takes w first, so this is no rotation.
    object->transform().setRotation(glm::quat(1, 0, 0, 0));
    auto* coin = object->getComponent<TrackObjectNew>();
    if (!coin) {
        coin = &object->addComponent<TrackObjectNew>();
    }
    return coin;
}

// Returns null only when the list holds no living coin and none can be made from the prefab, so
// callers have to check. The high mark records the most coins out at one time.
TrackObjectNew* CoinPoolNew::GetCoin() {
    TrackObjectNew* coin = nullptr;
    while (!coins.empty() && !coin) {
        coin = coins.front().get(); // a coin destroyed elsewhere is skipped
        coins.erase(coins.begin());
    }
    if (!coin) {
        coin = makeCoin();
    }
    if (!coin) {
        return nullptr;
    }
    if (!coin->gameObject().activeInHierarchy()) {
        coin->gameObject().setActive(true);
    }
    ++numberOfActiveCoins;
    numberOfActiveCoins_high = std::max(numberOfActiveCoins_high, numberOfActiveCoins);
    return coin;
}

// The coin isn't switched off but parked far below the track, keeping its x and z. Callers
// deactivate it first. Nothing here looks for duplicates: a second Put would list the coin twice
// and lower the count again.
void CoinPoolNew::Put(TrackObjectNew& coin) {
    auto& object = coin.gameObject();
    object.setParent(&gameObject());
    glm::vec3 p = object.transform().position();
    object.transform().setPosition({p.x, -1000, p.z});
    coins.emplace_back(&coin);
    --numberOfActiveCoins;
}

// The caller's list is left as it is and should be cleared there before it is used again.
void CoinPoolNew::Put(std::vector<engine::Ref<TrackObjectNew>>& list) {
    for (auto& c : list) {
        if (auto* coin = c.get()) {
            Put(*coin);
        }
    }
}

void CoinPoolNew::AddActiveRotatePickups(PickupRotateNew& pickup) {
    activeRotatePickups.emplace_back(&pickup);
}

void CoinPoolNew::RemoveActiveRotatePickups(PickupRotateNew& pickup) {
    auto it = std::find(activeRotatePickups.begin(), activeRotatePickups.end(), &pickup);
    if (it != activeRotatePickups.end()) {
        activeRotatePickups.erase(it);
    }
}

void CoinPoolNew::update() {
    float characterZ = CharacterNew::CurrentZ();
    auto now = static_cast<float>(engine::Time::time());
    for (auto& r : activeRotatePickups) {
        auto* pickup = r.get();
        if (!pickup || !pickup->enabled()) {
            continue;
        }
        // A pickup more than 50 behind the runner stops turning: one at z 200 is switched off once
        // the runner is past 250.
        if (characterZ > pickup->z + 50) {
            pickup->setEnabled(false);
            continue;
        }
        if (auto* target = pickup->target.get()) {
            // The angle comes from the clock and not from adding up steps, so pickups of equal
            // speed keep a steady offset set by their z. With speed 90, phase 2, z 100 and time 3
            // it is 270 + 200 = 470, which wraps to 110 degrees.
            float angle = std::fmod(now * pickup->speed + pickup->z * pickup->rotatePhase, 360.0f);
            target->transform().setLocalRotation(engine::Transform::euler({0, angle, 0}));
        }
    }
}
