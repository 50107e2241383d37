#pragma once

#include "game/run/HelmetRenderingNew.h"

// The raft clip sets.
class RaftRenderingBase : public engine::Component {
public:
    AnimationPairList getOnRaftAnimations;
    std::string defaultAnimation;
    AnimationPairList grindLandAnimations, runAnimations, grindAnimations, superRunAnimations,
        dodgeRightAnimations, landAnimations, dodgeLeftAnimations, jumpAnimations, rollAnimations,
        hangtimeAnimations;

    void fields(engine::FieldVisitor& v) override;
};

// A raft model's clips, set up like a board's; an action the raft leaves empty gets no
// names, and the super run is never the raft's.
class RaftRenderingNew : public RaftRenderingBase {
    ENGINE_COMPONENT(RaftRenderingNew)

    void Initialize(engine::Animation* avatar, engine::Animation* raft, std::vector<std::string>& added,
                    CharacterRenderingAnimations& names);
};
