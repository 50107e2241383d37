/*
 * Draws an upgrade's tiers as a row of sprites and moves the display on when the player's tier
 * changes. SetupTiers builds the sprites once and stores the tier shown in cacheLv. ResetTiers
 * compares that with the player's tier and, on a change, sends an effect along the bar that calls
 * Upgrade when it is done, or calls Upgrade directly when the effect can't be played. Upgrade
 * reads the tier from cacheLv, so cacheLv must be set before it runs.
 */
#include "game/screens/UITierHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/EffectManager.h"
#include "game/progression/UpgradesNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(UITierHelperNew);

namespace {
const glm::vec3 kSmallScale{0.8f, 0.8f, 1};
const glm::vec3 kBigScale{1.2f, 1.2f, 1.2f};
// The slots' lower edge inside the bar.
constexpr float kSlotBottom = 5;

// Accepts an empty Ref, which bgSlots holds for each tier already reached at setup, and skips
// objects already in the wanted state.
void show(engine::Ref<engine::UISprite>& sprite, bool shown) {
    if (sprite && sprite->gameObject().activeSelf() != shown) {
        sprite->gameObject().setActive(shown);
    }
}
} // namespace

void UITierHelperNew::fields(engine::FieldVisitor& v) {
    v("timeLabel", timeLabel);
    v("blueSlot", blueSlot);
    v("bgSlot", bgSlot);
    v("greenSlot", greenSlot);
    v("atlas", atlas);
}

// Looks the row up by the type field, so SetupTiers must have set that first. An unknown type
// gives 0.
float UITierHelperNew::durationAt(int tier) const {
    const UpgradeNew* row = UpgradesNew::Find(type);
    return row ? row->DurationAt(tier) : 0;
}

engine::UISprite* UITierHelperNew::CreateTiers(int index, const std::string& spriteName, int depth) {
    auto& object = engine::Engine::current().createObject("Tier" + std::to_string(index), &gameObject());
    auto& sprite = object.addComponent<engine::UISprite>();
    sprite.setAtlas(atlas);
    sprite.setSpriteName(spriteName);
    sprite.setDepth(depth);
    sprite.setDimensions(static_cast<int>(TIER_WIDTH), static_cast<int>(TIER_HEIGHT));
    // Laid out from its lower left corner, then centred so that it scales about its middle.
    const float left = TIER_SPACE * static_cast<float>(index + 1) + static_cast<float>(index) * TIER_WIDTH;
    object.transform().setLocalPosition({left + TIER_WIDTH / 2, kSlotBottom + TIER_HEIGHT / 2, 0});
    return &sprite;
}

void UITierHelperNew::SetTimeLabelPos(int index, float duration) {
    if (!timeLabel) {
        return;
    }
    // Gives the same centre x as CreateTiers does for this index: for 2 it is 2.5 * 60 + 3 * 6.57
    // = 169.71.
    const float x =
        (static_cast<float>(index) + 0.5f) * TIER_WIDTH + TIER_SPACE * static_cast<float>(index + 1);
    timeLabel->transform().setLocalPosition({x, kSlotBottom, 0});
    timeLabel->setText(UpgradeNew::DurationText(duration));
}

void UITierHelperNew::SetupTiers(PropTypeNew kind) {
    // A second call would create another set of sprites over the first, so only the first one
    // counts, even if it names another kind.
    if (setUp_) {
        return;
    }
    setUp_ = true;
    type = kind;
    const UpgradeNew* row = UpgradesNew::Find(kind);
    // Tier 0 has no slot, so seven tiers give six slots, and slot i stands for tier i + 1. A
    // missing row gives none.
    const int n = row ? std::max(row->numberOfTiers - 1, 0) : 0;
    const int t = PlayerInfoNew::Instance().GetCurrentTier(kind);
    activeSlots.assign(static_cast<std::size_t>(n), {});
    bgSlots.assign(static_cast<std::size_t>(n), {});
    // With six slots and tier 3, slots 0 and 1 show blue, slot 2 is left to the green marker, and
    // slots 3 to 5 show the background. Active sprites are created for the hidden slots too,
    // because Upgrade shows them later and reads their positions.
    for (int i = 0; i < n; ++i) {
        engine::Ref<engine::UISprite> active = CreateTiers(i, blueSlot, 3);
        if (t == kTopTier) {
            active->setSpriteName(greenSlot);
        } else if (i >= t - 1) {
            show(active, false);
        }
        activeSlots[static_cast<std::size_t>(i)] = active;
        if (i >= t) {
            bgSlots[static_cast<std::size_t>(i)] = CreateTiers(i, bgSlot, 2);
        }
    }
    // At tier 0 the marker is made at slot 0 and hidden. The inner max keeps the clamp range valid
    // when there are no slots.
    greenMarker = CreateTiers(std::clamp(t - 1, 0, std::max(n - 1, 0)), greenSlot, 4);
    show(greenMarker, t > 0);
    if (timeLabel) {
        timeLabel->gameObject().setActive(t > 0);
        if (t > 0) {
            SetTimeLabelPos(t - 1, durationAt(t));
        }
    }
    cacheLv = t;
}

void UITierHelperNew::ResetTiers() {
    if (!setUp_) {
        return;
    }
    const int t = PlayerInfoNew::Instance().GetCurrentTier(type);
    if (t == cacheLv) {
        return;
    }
    // Stored before the effect starts: Upgrade reads it, and a further ResetTiers during the
    // flight sees no change and starts no second effect.
    cacheLv = t;
    EffectManager* effects = EffectManager::Instance();
    // The flight starts at the sixth slot. A bar with five slots or fewer yields an index past its
    // end, which makes reachable false and skips the effect.
    const std::size_t from = activeSlots.size() > 5 ? 5 : activeSlots.size();
    const bool reachable = t >= 1 && static_cast<std::size_t>(t - 1) < activeSlots.size() &&
                           from < activeSlots.size() && activeSlots[from] &&
                           activeSlots[static_cast<std::size_t>(t - 1)];
    if (!effects || !reachable) {
        Upgrade();
        return;
    }
    const glm::vec3 start = activeSlots[from]->transform().position() + glm::vec3(0.15f, 0, 0);
    const glm::vec3 end =
        activeSlots[static_cast<std::size_t>(t - 1)]->transform().position() + glm::vec3(0.05f, 0, 0);
    engine::Ref<UITierHelperNew> me(this);
    effects->PlayEffect(EffectType::TailingAttraction, start, end, [me] {
        if (me) {
            me->Upgrade();
        }
    });
}

void UITierHelperNew::Upgrade() {
    const int level = cacheLv;
    for (std::size_t i = 0; i < activeSlots.size(); ++i) {
        auto& slot = activeSlots[i];
        // The reached slot itself stays without blue, since the marker covers it. Tier 4 shows
        // slots 0 to 2 and moves the marker to slot 3.
        if (static_cast<int>(i) < level - 1) {
            show(slot, true);
            if (slot && level == kTopTier) {
                slot->setSpriteName(greenSlot);
            }
        }
    }
    if (level >= 1 && static_cast<std::size_t>(level - 1) < bgSlots.size()) {
        show(bgSlots[static_cast<std::size_t>(level - 1)], false);
    }
    if (level <= 0) {
        return;
    }
    show(greenMarker, true);
    if (timeLabel) {
        timeLabel->gameObject().setActive(true);
    }
    if (greenMarker && static_cast<std::size_t>(level - 1) < activeSlots.size() &&
        activeSlots[static_cast<std::size_t>(level - 1)]) {
        // The slot and the marker share a parent, so the local position can be copied as it is.
        greenMarker->transform().setLocalPosition(
            activeSlots[static_cast<std::size_t>(level - 1)]->transform().localPosition());
    }
    SetTimeLabelPos(level - 1, durationAt(level));
    PlayUpgradeAnim();
    if (AudioPlayerNew* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound("prop_fly", true);
    }
    if (EffectManager* effects = EffectManager::Instance(); effects && greenMarker) {
        const glm::vec3 at = greenMarker->transform().position();
        effects->PlayEffect(EffectType::BoomStar, at, at, nullptr);
    }
}

void UITierHelperNew::PlayUpgradeAnim() {
    if (greenMarker) {
        greenMarker->startRoutine(PlayUpdate());
    }
}

// Pulses the marker for about half a second: 0.8 to 1.2, back to 0.8, then to 1. The marker is
// copied to a local Ref, and each frame tests it, so the routine ends if the sprite goes away.
engine::Routine UITierHelperNew::PlayUpdate() {
    engine::Ref<engine::UISprite> marker = greenMarker;
    struct Stage {
        glm::vec3 from, to;
        float seconds;
    };
    const Stage stages[] = {
        {kSmallScale, kBigScale, 0.2f}, {kBigScale, kSmallScale, 0.2f}, {kSmallScale, glm::vec3(1), 0.1f}};
    if (marker) {
        marker->transform().setLocalScale(kSmallScale);
    }
    for (const Stage& stage : stages) {
        float timer = 0;
        while (marker && timer < stage.seconds) {
            timer += engine::Time::deltaTime();
            // The clamp keeps a long frame from overshooting. Halfway through the first stage f is
            // 0.5 and the x scale is 0.8 + 0.4 * 0.5 = 1.
            const float f = std::clamp(timer / stage.seconds, 0.0f, 1.0f);
            marker->transform().setLocalScale(stage.from + (stage.to - stage.from) * f);
            co_await engine::nextFrame();
        }
    }
}
