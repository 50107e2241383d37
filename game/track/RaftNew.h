#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/track/PowerupAttachmentNew.h"

#include <string>

namespace engine {
class GameObject;
}

// The raft: picked up on the water, ridden until the attachments are stopped as a
// group; at its end the runner is thrown into a small jump. It has no timer.
class RaftNew : public PowerupAttachmentNew {
public:
    static RaftNew& Instance();
    static void ResetInstance();

    engine::Ref<engine::GameObject> raft;
    bool isAllowed = true;
    bool IsActive = false;
    // The raft model a ride attaches under the runner's model.
    std::string raftTemplate = "prefabs/helmets/Raft";

    bool ShouldPauseInFlypack() const override { return true; }
    void Pause() override;
    void Resume() override;
    void Reset() override;
    engine::Routine Begain() override;
    void OnEndRaft() { _OnEndRaft.raise(); }

    engine::Event<engine::GameObject*> OnSwitchToRoft;
    engine::Event<> _OnEndRaft;

private:
    void SetRaft();
    void RemoveRaft();
    void ShowRaft(bool shown);
};
