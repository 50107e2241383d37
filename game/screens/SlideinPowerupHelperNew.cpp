/*
 * Runs the in-run panel of boosts: it shows the ones the player holds for a limited time and
 * applies the one that is tapped. InitHelper prepares the buttons once, and ShowPowerups slides
 * them in, starts the countdown and enables the component so that update can run it. The panel
 * goes away when the time is up, the game ends or the revive offer appears. A button's index ties
 * together its entry in powerupButtons, its name in types and its height on screen, so the order
 * of both lists matters.
 */
#include "game/screens/SlideinPowerupHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/EnumNames.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/SlideinPowerupButtonNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(SlideinPowerupHelperNew);

void SlideinPowerupHelperBase::fields(engine::FieldVisitor& v) {
    v("powerupButtons", powerupButtons);
    v("types", types);
    v("yOff", yOff);
    v("positionOn", positionOn);
    v("positionOff", positionOff);
}

engine::Event<>& SlideinPowerupHelperNew::OnScoreBoostActivated() {
    static engine::Event<> event;
    return event;
}

PropTypeNew SlideinPowerupHelperNew::KindAt(int index) const {
    // types can be shorter than powerupButtons; a button without an entry, or with a name that
    // does not parse, gets _notset.
    if (index < 0 || static_cast<std::size_t>(index) >= types.size()) {
        return PropTypeNew::_notset;
    }
    return EnumText::parse<PropTypeNew>(types[static_cast<std::size_t>(index)])
        .value_or(PropTypeNew::_notset);
}

SlideinPowerupButtonNew* SlideinPowerupHelperNew::button(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= powerupButtons.size()) {
        return nullptr;
    }
    return powerupButtons[static_cast<std::size_t>(index)].get();
}

glm::vec3 SlideinPowerupHelperNew::offPosition(int index) const {
    // Rows are yOff apart, counted from the first: with a yOff of 100, index 2 lies 200 from
    // positionOff. The row of a boost that isn't held stays empty, as the others keep their index.
    return positionOff + glm::vec3(0, yOff * static_cast<float>(index), 0);
}

glm::vec3 SlideinPowerupHelperNew::onPosition(int index) const {
    return positionOn + glm::vec3(0, yOff * static_cast<float>(index), 0);
}

void SlideinPowerupHelperNew::start() {
    InitHelper();
}

void SlideinPowerupHelperNew::InitHelper() {
    // start, ShowPowerups and HidePowerup all come through here, as the panel may be shown or
    // hidden before start has run. The flag keeps later calls from subscribing the buttons twice
    // and from moving them back.
    if (_hasInited) {
        return;
    }
    _hasInited = true;
    auto& profile = PlayerInfoNew::Instance();
    for (std::size_t i = 0; i < powerupButtons.size(); ++i) {
        SlideinPowerupButtonNew* b = powerupButtons[i].get();
        if (!b) {
            continue;
        }
        const int index = static_cast<int>(i);
        b->InitSlideinButton(*this, index, KindAt(index), offPosition(index));
        engine::Ref<SlideinPowerupButtonNew> ref(b);
        amountSubscriptions_.emplace_back(profile.onPowerupAmountChanged,
                                          profile.onPowerupAmountChanged.subscribe([ref] {
                                              if (ref) {
                                                  ref->UpdateAmount();
                                              }
                                          }));
    }
}

void SlideinPowerupHelperNew::onEnable() {
    UIScreenControllerNew* ui = UIScreenControllerNew::Instance();
    if (!ui) {
        return;
    }
    engine::Ref<SlideinPowerupHelperNew> me(this);
    // The subscription lives only while the component is enabled, and assigning it here replaces
    // the one before.
    screenChanged_ =
        engine::Subscription(ui->OnChangedScreen, ui->OnChangedScreen.subscribe([me](const std::string& n) {
            if (me) {
                me->ScreenDidChange(n);
            }
        }));
}

void SlideinPowerupHelperNew::onDisable() {
    screenChanged_.reset();
}

void SlideinPowerupHelperNew::onDestroy() {
    amountSubscriptions_.clear();
    gameEnded_.reset();
    screenChanged_.reset();
}

void SlideinPowerupHelperNew::ShowPowerups() {
    InitHelper();
    for (std::size_t i = 0; i < powerupButtons.size(); ++i) {
        ShowPowerup(static_cast<int>(i));
    }
    if (GameNew* game = GameNew::Instance()) {
        engine::Ref<SlideinPowerupHelperNew> me(this);
        gameEnded_ = engine::Subscription(game->OnGameEnded, game->OnGameEnded.subscribe([me] {
            if (me) {
                me->OnGameEnded();
            }
        }));
    }
    // The countdown is set before the component is enabled; otherwise update could find an old,
    // expired value and hide the panel at once.
    showDuration = kShowSeconds;
    setEnabled(true);
}

void SlideinPowerupHelperNew::ShowPowerup(int index) {
    SlideinPowerupButtonNew* b = button(index);
    // The stock is looked up by propType, which InitSlideinButton fills in, so InitHelper has to
    // come first. A boost with no stock stays hidden.
    if (!b || PlayerInfoNew::Instance().GetUpgradeAmount(b->propType) < 1) {
        return;
    }
    b->UpdateAmount();
    b->Show(offPosition(index), onPosition(index));
}

void SlideinPowerupHelperNew::update() {
    showDuration -= engine::Time::deltaTime();
    if (showDuration <= 0) {
        HidePowerups(false);
        // Disabling ends the countdown. Left enabled, update would start the hide again every
        // frame, since showDuration stays below zero.
        setEnabled(false);
    }
}

void SlideinPowerupHelperNew::HidePowerups(bool instant) {
    // The game's end matters only while the panel is out, so the subscription lasts from
    // ShowPowerups to the next hide.
    gameEnded_.reset();
    for (std::size_t i = 0; i < powerupButtons.size(); ++i) {
        HidePowerup(instant, static_cast<int>(i));
    }
}

void SlideinPowerupHelperNew::HidePowerup(bool instant, int index) {
    InitHelper();
    if (SlideinPowerupButtonNew* b = button(index)) {
        b->Hide(instant, offPosition(index));
    }
}

void SlideinPowerupHelperNew::ScreenDidChange(const std::string& name) {
    if (name == kSaveMePopup) {
        // The buttons jump away without a slide, so none is still moving under the revive offer.
        HidePowerups(true);
    }
}

void SlideinPowerupHelperNew::OnGameEnded() {
    HidePowerups(false);
}

void SlideinPowerupHelperNew::SlideinPowerupClicked(int index) {
    SlideinPowerupButtonNew* b = button(index);
    const GameNew* game = GameNew::Instance();
    // Hide turns the collider off at once, so a second tap during the slide out stops here and
    // does not use another boost.
    if (!b || (game && game->isPaused()) || !b->ColliderEnabled()) {
        return;
    }
    auto& profile = PlayerInfoNew::Instance();
    const PropTypeNew kind = b->propType;
    if (kind == PropTypeNew::scorebooster) {
        GameStatsNew::Instance().scoreBooster5Activated(true);
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::ScoreBooster, 1, -1);
        OnScoreBoostActivated().raise();
        HidePowerup(false, index);
    } else if (kind == PropTypeNew::headstart2000) {
        if (profile.GetUpgradeAmount(kind) > 0) {
            HidePowerup(false, index);
            if (GameNew* run = GameNew::Instance()) {
                run->Megaheadstart();
            }
            TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::Headstart, 1, -1);
        }
    }
    // A stock never goes below nothing, whatever reached the tap.
    if (profile.GetUpgradeAmount(kind) > 0) {
        // The stock is spent last because the headstart branch tests it: with one left, spending
        // first would make that test read 0 and no headstart would begin.
        profile.UseUpgrade(kind);
    }
}
