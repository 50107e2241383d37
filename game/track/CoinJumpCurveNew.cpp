/*
 * Lays pooled coins along the runner's own jump arc and moves them when the run's speed changes.
 * Activation sizes the arc from the current level speed and enters the curve in a shared active
 * list, through which SpeedChanged reaches every listed curve. Deactivation leaves that list and
 * returns the coins to the pool; destruction only leaves the list.
 */
#include "game/track/CoinJumpCurveNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/UtilsNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/TrackObjectNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(CoinJumpCurveNew);

void CoinJumpCurveNew::fields(engine::FieldVisitor& v) {
    v("speed", speed);
    v("previewSteps", previewSteps);
    v("coinSpacing", coinSpacing);
    v("beginRatio", beginRatio);
    v("endRatio", endRatio);
    v("curveOffset", curveOffset);
    v("superSneakers", superSneakers);
}

namespace {
// The arc follows the runner's own jump; without a runner there is no jump to follow.
float jumpLength(float speed, float height) {
    const CharacterNew* runner = CharacterNew::Instance();
    return runner ? runner->JumpLength(speed, height) : 0.0f;
}
} // namespace

float CoinJumpCurveNew::JumpHeight() const {
    const CharacterNew* runner = CharacterNew::Instance();
    if (!runner) {
        return 0;
    }
    return superSneakers ? runner->jumpHeightSuperShoes : runner->jumpHeightNormal;
}

glm::vec3 CoinJumpCurveNew::ArcPoint(float r, float length, float height) const {
    auto& t = transform();
    // The factor 4r(1 - r) is 0 at both ends and 1 at r = 0.5, so height is the true peak; r =
    // 0.25 gives 0.75 of it. curveOffset shifts the points along the forward axis without changing
    // their height.
    return t.position() + t.forward() * length * (r - curveOffset) + t.up() * height * 4.0f * r * (1.0f - r);
}

void CoinJumpCurveNew::OnActivate() {
    if (activation == 1) {
        engine::Log::error("CoinJumpCurveNew has been activate twice. " +
                           UtilsNew::GetLongName(&gameObject()));
    }
    ++activation;
    float height = JumpHeight();
    // The arc fits the runner's jump at the run's level speed.
    GameNew* game = GameNew::Instance();
    float length = jumpLength(game ? game->currentLevelSpeed : 100.0f, height);
    // Written as negated comparisons, the test also stops a NaN length, and a spacing of zero or
    // less never reaches the loop, where d would not advance.
    if (!(length > 0) || !(coinSpacing > 0)) {
        return; // no arc to lay coins on
    }
    // A curve activated again is listed just once, so a speed change does not move its coins
    // twice.
    if (std::find(active_.begin(), active_.end(), this) == active_.end()) {
        active_.push_back(this);
    }
    auto& pool = CoinPoolNew::Instance();
    // The end is exclusive: length 100, ratios 0.25 and 0.75 and spacing 15 give coins at 25, 40,
    // 55 and 70.
    for (float d = length * beginRatio; d < length * endRatio; d += coinSpacing) {
        auto* coin = pool.GetCoin();
        if (!coin) {
            break;
        }
        auto& object = coin->gameObject();
        object.setParent(&gameObject());
        object.transform().setPosition(ArcPoint(d / length, length, height));
        object.transform().setLocalScale({1, 1, 1});
        coin->Activate();
        coins.emplace_back(coin);
    }
}

void CoinJumpCurveNew::leave() {
    auto it = std::find(active_.begin(), active_.end(), this);
    if (it != active_.end()) {
        active_.erase(it);
    }
}

void CoinJumpCurveNew::onDestroy() {
    // An entry left behind would have SpeedChanged call a curve that no longer exists.
    leave();
}

void CoinJumpCurveNew::Reposition(float newSpeed) {
    float height = JumpHeight();
    float length = jumpLength(newSpeed, height);
    std::size_t n = coins.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (auto* coin = coins[i].get()) {
            // A lone coin takes r = 0, which avoids dividing by n - 1 = 0. Coins that are gone
            // keep their index, so the others do not close the gap.
            float r = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            coin->transform().setPosition(ArcPoint(r, length, height));
        }
    }
}

void CoinJumpCurveNew::SpeedChanged(float newSpeed) {
    for (std::size_t i = 0; i < active_.size(); ++i) {
        active_[i]->Reposition(newSpeed);
    }
}

void CoinJumpCurveNew::OnDeactivate() {
    leave();
    // With no pool and nothing to give back, the pool is not asked for at all, but the activation
    // count still drops, never below 0.
    if (!CoinPoolNew::HasInstance() && coins.empty()) {
        activation = activation > 0 ? activation - 1 : 0;
        return;
    }
    auto& pool = CoinPoolNew::Instance();
    // Every coin is deactivated before the first one goes back to the pool.
    for (auto& c : coins) {
        if (auto* coin = c.get()) {
            coin->Deactivate();
        }
    }
    activation = activation > 0 ? activation - 1 : 0;
    for (auto& c : coins) {
        if (auto* coin = c.get()) {
            pool.Put(*coin);
        }
    }
    coins.clear();
}
