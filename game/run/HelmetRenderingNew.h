#pragma once

#include "engine/core/Component.h"
#include "game/run/AnimationPairNew.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Animation;
}
struct CharacterRenderingAnimations;

using AnimationPairList = std::vector<AnimationPairNew>;

// The board clip sets and the runner's default board lists.
class HelmetRenderingBase : public engine::Component {
public:
    // The runner's own board lists, used for every action a board leaves empty.
    struct AnimationList {
        std::string defaultHelmetAnimation;
        AnimationPairList runAnimations, superRunAnimations, landAnimations, jumpAnimations,
            hangtimeAnimations, rollAnimations, dodgeLeftAnimations, dodgeRightAnimations, grindAnimations,
            grindLandAnimations, getOnHelmAnimations;
    };

    AnimationPairList getOnHelmAnimations, grindLandAnimations;
    std::string defaultHelmetAnimation;
    AnimationPairList grindAnimations, runAnimations, dodgeRightAnimations, superRunAnimations,
        dodgeLeftAnimations, landAnimations, rollAnimations, hangtimeAnimations, jumpAnimations;

    void fields(engine::FieldVisitor& v) override;
};

// A board model's clips: when the board is mounted, the runner's and the board's clips
// are added to their animations and the driver's action names become the runner clips.
class HelmetRenderingNew : public HelmetRenderingBase {
    ENGINE_COMPONENT(HelmetRenderingNew)

    // A pair without its runner clip: the set-up stops there.
    struct MissingCharacterClip : std::runtime_error {
        MissingCharacterClip() : std::runtime_error("character cannot be null.") {}
    };

    void Initialize(engine::Animation* avatar, engine::Animation* board, const AnimationList& defaults,
                    std::vector<std::string>& added, CharacterRenderingAnimations& names);
    AnimationList AsList() const;

    // Adds `clip` (a resource path) to `animation` under the clip's own name; with a
    // list, only a clip the list does not hold yet, which it then records.
    static void AddClipsToAnimationComp(engine::Animation* animation, const std::string& clip,
                                        std::vector<std::string>* added);
    static std::vector<std::string> GetNamesAddAnimationClips(const AnimationPairList& pairs,
                                                              engine::Animation* avatar,
                                                              engine::Animation* ridden,
                                                              std::vector<std::string>& added);
};
