#include "game/screens/IngameScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(IngameScreenNew);

void IngameScreenNew::CountDown() {
    _countdownSeconds = 3;
    _isCountingDown = true;
    // The first counted frame adds nothing: the pause may have lasted any time.
    mTimeStarted = false;
    if (GameNew* game = GameNew::Instance()) {
        game->TriggerPause(true);
    }
}

void IngameScreenNew::update() {
    if (!_isCountingDown) {
        return;
    }
    // The game is paused (time scale 0), so the count reads real time.
    const double now = engine::Time::realtimeSinceStartup();
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    const bool focused = !controller || controller->GameIsFocused();
    if (!mTimeStarted || !focused) {
        mTimeStarted = focused;
        mTimeStart = now;
        return;
    }
    _countdownSeconds -= static_cast<float>(now - mTimeStart) * kCountSpeed;
    mTimeStart = now;
    if (_countdownSeconds <= 0) {
        _isCountingDown = false;
        if (GameNew* game = GameNew::Instance()) {
            game->TriggerPause(false);
        }
    }
}
