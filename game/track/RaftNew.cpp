/*
 * Runs a raft ride as a coroutine: it attaches the model, announces it, waits frame by frame until
 * the stop flag changes, then removes the model and launches the runner into a jump. The ride's
 * state lives in one lazily made instance, which pausing and resuming reach to hide and show the
 * model.
 */
#include "game/track/RaftNew.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterNew.h"
#include "game/track/PowerupTallyNew.h"

#include <memory>

namespace {
std::unique_ptr<RaftNew>& slot() {
    // Held in a function so that it is built on first use and can be emptied by ResetInstance; the
    // next Instance call then makes a new one, and references to the old one dangle.
    static std::unique_ptr<RaftNew> instance;
    return instance;
}
} // namespace

RaftNew& RaftNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<RaftNew>();
    }
    return *slot();
}

void RaftNew::ResetInstance() {
    slot().reset();
}

void RaftNew::ShowRaft(bool shown) {
    if (auto* model = raft.get()) {
        model->setActive(shown);
    }
}

void RaftNew::Pause() {
    paused_ = true;
    ShowRaft(false);
}

void RaftNew::Resume() {
    paused_ = false;
    ShowRaft(true);
}

void RaftNew::Reset() {
    EnableCharacterColliders();
    ShowRaft(true);
}

void RaftNew::SetRaft() {
    CharacterNew* c = CharacterNew::Instance();
    // The old model goes first, before the checks below, so a ride that cannot make a new one does
    // not keep the last.
    RemoveRaft();
    // Without a model to ride on (or a scene to make it in) the ride attaches nothing
    // and hands no model to the listeners.
    if (!c || !c->characterModel || !engine::Engine::hasCurrent()) {
        return;
    }
    raft = engine::Engine::current().instantiate(raftTemplate, c->characterModel.get());
    if (auto* model = raft.get()) {
        // Instantiated under the runner's model, so a local zero puts the raft at that model's
        // origin.
        model->transform().setLocalPosition({0, 0, 0});
    }
}

void RaftNew::RemoveRaft() {
    if (auto* model = raft.get(); model && engine::Engine::hasCurrent()) {
        engine::Engine::current().destroy(*model);
    }
    // The reference is cleared even when there is no engine left to destroy the model with.
    raft.reset();
}

engine::Routine RaftNew::Begain() {
    // A ride that is not allowed ends here, before it counts for tasks or the tally.
    if (!isAllowed) {
        co_return;
    }
    TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::RaftNew, 1, -1);
    PowerupTallyNew::Count("raft");
    paused_ = false;
    StopStumble();
    IsActive = true;
    SetRaft();
    // Raised after SetRaft so that listeners receive the new model; it is null if none was made.
    OnSwitchToRoft.raise(raft.get());
    // Clears a stop left over from the previous ride, which would otherwise end this one at once.
    stop_ = StopFlagNew::DONT_STOP;
    while (stop_ == StopFlagNew::DONT_STOP) {
        co_await engine::nextFrame();
    }
    IsActive = false;
    // The model is already gone and IsActive already false when the end listeners run.
    RemoveRaft();
    OnEndRaft();
    if (CharacterNew* runner = CharacterNew::Instance()) {
        // The jump flags are set together with the upward speed, so the runner leaves the raft
        // rising, not falling.
        runner->SetIsJumping(true);
        runner->SetIsFalling(false);
        runner->verticalSpeed = runner->CalculateJumpVerticalSpeed(10);
    }
}
