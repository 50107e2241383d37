/*
 * Runs the super shoes as one shared object, made on first use. Begain prepares the effect, waits
 * a frame at a time while the shoes are still running, then ends it. Prepare and End mirror each
 * other over the higher jump, the shoes model, IsActive and the long magnet.
 */
#include "game/track/SuperShoesNew.h"

#include "engine/core/GameObject.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/LongMagnetNew.h"
#include "game/track/PowerupTallyNew.h"

#include <memory>

namespace {
std::unique_ptr<SuperShoesNew>& slot() {
    static std::unique_ptr<SuperShoesNew> instance;
    return instance;
}

void setJumpingHigher(bool on) {
    if (CharacterNew* c = CharacterNew::Instance()) {
        c->SetIsJumpingHigher(on);
    }
}
} // namespace

SuperShoesNew& SuperShoesNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<SuperShoesNew>();
    }
    return *slot();
}

void SuperShoesNew::ResetInstance() {
    slot().reset();
}

void SuperShoesNew::Reset() {
    paused_ = false;
    setJumpingHigher(false);
}

// Does nothing when there is no character, no model or no "SuperShoes" child.
void SuperShoesNew::ShowShoes(bool shown) {
    CharacterNew* c = CharacterNew::Instance();
    engine::GameObject* model = c ? c->characterModel.get() : nullptr;
    if (engine::GameObject* shoes = model ? model->findChild("SuperShoes") : nullptr) {
        shoes->setActive(shown);
    }
}

// Touches just the flag and the model: the higher jump, the magnet and SuperShoesOnStop are not
// handled here, as they are in End.
void SuperShoesNew::StopUse() {
    IsActive = false;
    ShowShoes(false);
}

void SuperShoesNew::Prepare() {
    GameStatsNew& stats = GameStatsNew::Instance();
    stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    RegisterTimer(PropTypeNew::supershoes);
    PowerupTallyNew::Count("supershoes");
    setJumpingHigher(true);
    paused_ = false;
    StopStumble();
    ShowShoes(true);
    IsActive = true;
    if (LongMagnetNew* magnet = LongMagnetNew::Find()) {
        magnet->Activate(this);
    }
    OnSwitchToSuperShoes.raise();
    stop_ = StopFlagNew::DONT_STOP;
}

void SuperShoesNew::End() {
    ShowShoes(false);
    IsActive = false;
    if (LongMagnetNew* magnet = LongMagnetNew::Find()) {
        magnet->Deactivate(this);
    }
    // The power-down sound belongs to a run-out timer, so shoes stopped early end without it.
    if (TimedOut()) {
        AudioPlayerNew::instance().PlaySound("mirva_Qx_powerDown", true);
    }
    setJumpingHigher(false);
    SuperShoesOnStop.raise();
}

engine::Routine SuperShoesNew::Begain() {
    Prepare();
    while (StillRunning()) {
        co_await engine::nextFrame();
    }
    End();
}
