/*
 * Puts a raft model's clips on the runner's and the raft's animations and fills the per-action
 * name lists that the character rendering plays from. Each pair list goes through the static
 * helpers of HelmetRenderingNew, which add the clips and give back the names for that action. The
 * default animation is set up last, and only when every list went through.
 */
#include "game/run/RaftRenderingNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/run/CharacterRenderingAnimations.h"

ENGINE_REGISTER_COMPONENT(RaftRenderingNew);

void RaftRenderingBase::fields(engine::FieldVisitor& v) {
    v("getOnRaftAnimations", getOnRaftAnimations);
    v("defaultAnimation", defaultAnimation);
    v("grindLandAnimations", grindLandAnimations);
    v("runAnimations", runAnimations);
    v("grindAnimations", grindAnimations);
    v("superRunAnimations", superRunAnimations);
    v("dodgeRightAnimations", dodgeRightAnimations);
    v("landAnimations", landAnimations);
    v("dodgeLeftAnimations", dodgeLeftAnimations);
    v("jumpAnimations", jumpAnimations);
    v("rollAnimations", rollAnimations);
    v("hangtimeAnimations", hangtimeAnimations);
}

void RaftRenderingNew::Initialize(engine::Animation* avatar, engine::Animation* raft,
                                  std::vector<std::string>& added, CharacterRenderingAnimations& names) {
    // A difference in length is only reported; the set-up goes on with both lists as they are.
    if (jumpAnimations.size() != hangtimeAnimations.size()) {
        engine::Log::error(gameObject().name() +
                           ": Lists of raft jump and hangtime animations does not have the same length");
    }
    // One record of added clips is shared by all the lists, so a clip used by several actions need
    // not be added again.
    auto take = [&](const AnimationPairList& pairs) {
        return HelmetRenderingNew::GetNamesAddAnimationClips(pairs, avatar, raft, added);
    };
    try {
        names.RUN = take(runAnimations);
        names.LAND = take(landAnimations);
        names.JUMP = take(jumpAnimations);
        names.HANGTIME = take(hangtimeAnimations);
        names.ROLL = take(rollAnimations);
        names.DODGE_LEFT = take(dodgeLeftAnimations);
        names.DODGE_RIGHT = take(dodgeRightAnimations);
        names.GRIND = take(grindAnimations);
        // Called only to add the clips; the returned names are not kept.
        take(grindLandAnimations);
        names.GET_ON = take(getOnRaftAnimations);
    } catch (const HelmetRenderingNew::MissingCharacterClip& e) {
        engine::Log::error(gameObject().name() + ": " + e.what());
        // Name lists assigned before the throw stay assigned, while the later ones and the default
        // animation are left untouched.
        return;
    }
    if (raft) {
        HelmetRenderingNew::AddClipsToAnimationComp(raft, defaultAnimation, nullptr);
    }
    if (!defaultAnimation.empty()) {
        auto clip = engine::AnimationClip::load(defaultAnimation);
        // Clips are added under their own name, so that name is what can be played; the resource
        // path stands in only when the clip does not load.
        names.DEFAULT_ANIMATION = clip ? clip->name() : defaultAnimation;
    }
}
