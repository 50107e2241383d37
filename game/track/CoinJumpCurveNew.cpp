#include "game/track/CoinJumpCurveNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/UtilsNew.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/TrackObjectNew.h"
#include "game/track/TrackSeams.h"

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

float CoinJumpCurveNew::JumpHeight() const {
    return superSneakers ? TrackSeams::jumpHeightSuperShoes() : TrackSeams::jumpHeightNormal();
}

glm::vec3 CoinJumpCurveNew::ArcPoint(float r, float length, float height) const {
    auto& t = transform();
    return t.position() + t.forward() * length * (r - curveOffset) + t.up() * height * 4.0f * r * (1.0f - r);
}

void CoinJumpCurveNew::OnActivate() {
    if (activation == 1) {
        engine::Log::error("CoinJumpCurveNew has been activate twice. " +
                           UtilsNew::GetLongName(&gameObject()));
    }
    ++activation;
    float height = JumpHeight();
    float length = TrackSeams::jumpLength(TrackSeams::currentLevelSpeed(), height);
    if (!(length > 0) || !(coinSpacing > 0)) {
        return; // no arc to lay coins on
    }
    auto& pool = CoinPoolNew::Instance();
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

void CoinJumpCurveNew::OnDeactivate() {
    auto& pool = CoinPoolNew::Instance();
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
