/*
 * Loads a helmet's animation clips onto the avatar and the board and hands back the clip names
 * under which they can be played. Initialize picks, for each kind of movement, the helmet's own
 * list or the default one, and GetNamesAddAnimationClips registers the clips and collects the
 * names. The caller's added list runs through all these steps, so an avatar clip used in several
 * lists is registered once. A pair without a character clip stops the setup with a logged error.
 */
#include "game/run/HelmetRenderingNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/run/CharacterRenderingAnimations.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(HelmetRenderingNew);

namespace {
// The clip's own name: the clip resource's name, or the last part of its path.
std::string clipNameOf(const std::string& path) {
    // An unloadable or unnamed clip falls back to its path: "helmet/run" gives "run", and a path
    // without a slash is used whole.
    if (auto clip = engine::AnimationClip::load(path); clip && !clip->name().empty()) {
        return clip->name();
    }
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

void HelmetRenderingBase::fields(engine::FieldVisitor& v) {
    v("getOnHelmAnimations", getOnHelmAnimations);
    v("grindLandAnimations", grindLandAnimations);
    v("defaultHelmetAnimation", defaultHelmetAnimation);
    v("grindAnimations", grindAnimations);
    v("runAnimations", runAnimations);
    v("dodgeRightAnimations", dodgeRightAnimations);
    v("superRunAnimations", superRunAnimations);
    v("dodgeLeftAnimations", dodgeLeftAnimations);
    v("landAnimations", landAnimations);
    v("rollAnimations", rollAnimations);
    v("hangtimeAnimations", hangtimeAnimations);
    v("jumpAnimations", jumpAnimations);
}

void HelmetRenderingNew::AddClipsToAnimationComp(engine::Animation* animation, const std::string& clip,
                                                 std::vector<std::string>* added) {
    if (clip.empty()) {
        return;
    }
    // With a list given, a clip already in it is skipped; with null, no duplicate check is made
    // here.
    if (added) {
        if (std::find(added->begin(), added->end(), clip) != added->end()) {
            return;
        }
        added->push_back(clip);
    }
    if (animation) {
        // Registered under clipNameOf, the same function that fills the name lists, so a collected
        // name matches the registered one.
        animation->addClip(clip, clipNameOf(clip));
    }
}

std::vector<std::string> HelmetRenderingNew::GetNamesAddAnimationClips(const AnimationPairList& pairs,
                                                                       engine::Animation* avatar,
                                                                       engine::Animation* ridden,
                                                                       std::vector<std::string>& added) {
    // One name per pair in the same order, so positions in the result match positions in the list.
    std::vector<std::string> names;
    names.reserve(pairs.size());
    for (const auto& pair : pairs) {
        if (avatar) {
            AddClipsToAnimationComp(avatar, pair.characterAnimationClip, &added);
        }
        if (ridden && !pair.helmetAnimationClip.empty()) {
            // Board clips are kept out of added, which tracks the avatar: a path used by both must
            // still reach the board.
            AddClipsToAnimationComp(ridden, pair.helmetAnimationClip, nullptr);
        }
        // A helmet clip may be missing but a character clip may not. The throw discards the names
        // gathered so far, while clips already registered stay on the animations.
        if (pair.characterAnimationClip.empty()) {
            throw MissingCharacterClip();
        }
        names.push_back(clipNameOf(pair.characterAnimationClip));
    }
    return names;
}

// The result has the type Initialize takes as defaults, so one helmet's lists can fill gaps in
// another's. defaultHelmetAnimation is not part of it.
HelmetRenderingBase::AnimationList HelmetRenderingNew::AsList() const {
    AnimationList list;
    list.runAnimations = runAnimations;
    list.superRunAnimations = superRunAnimations;
    list.landAnimations = landAnimations;
    list.jumpAnimations = jumpAnimations;
    list.hangtimeAnimations = hangtimeAnimations;
    list.rollAnimations = rollAnimations;
    list.dodgeLeftAnimations = dodgeLeftAnimations;
    list.dodgeRightAnimations = dodgeRightAnimations;
    list.grindAnimations = grindAnimations;
    list.grindLandAnimations = grindLandAnimations;
    list.getOnHelmAnimations = getOnHelmAnimations;
    return list;
}

void HelmetRenderingNew::Initialize(engine::Animation* avatar, engine::Animation* board,
                                    const AnimationList& defaults, std::vector<std::string>& added,
                                    CharacterRenderingAnimations& names) {
    // Compares the helmet's own lists before defaults apply, so own jumps with an empty hangtime
    // list are logged even if the defaults would fill it. Setup goes on either way.
    if (jumpAnimations.size() != hangtimeAnimations.size()) {
        engine::Log::error(
            gameObject().name() +
            ": Lists of helmet jumps and helmet hangtime animations does not have the same length");
    }
    auto take = [&](const AnimationPairList& own, const AnimationPairList& fallback) {
        // The choice is made for the whole list: a single own pair replaces all the defaults of
        // that kind. If both are empty, the name list is empty too.
        return GetNamesAddAnimationClips(own.empty() ? fallback : own, avatar, board, added);
    };
    try {
        names.RUN = take(runAnimations, defaults.runAnimations);
        names.SUPERRUN = take(superRunAnimations, defaults.superRunAnimations);
        names.LAND = take(landAnimations, defaults.landAnimations);
        names.JUMP = take(jumpAnimations, defaults.jumpAnimations);
        names.HANGTIME = take(hangtimeAnimations, defaults.hangtimeAnimations);
        names.ROLL = take(rollAnimations, defaults.rollAnimations);
        names.DODGE_LEFT = take(dodgeLeftAnimations, defaults.dodgeLeftAnimations);
        names.DODGE_RIGHT = take(dodgeRightAnimations, defaults.dodgeRightAnimations);
        names.GRIND = take(grindAnimations, defaults.grindAnimations);
        // Called for its registering effect; the returned names are not stored.
        take(grindLandAnimations, defaults.grindLandAnimations);
        names.GET_ON = take(getOnHelmAnimations, defaults.getOnHelmAnimations);
    } catch (const MissingCharacterClip& e) {
        engine::Log::error(gameObject().name() + ": " + e.what());
        // Lists assigned before the faulty one keep their new names, later ones keep what the
        // caller passed in, and the default animation below is not set up.
        return;
    }
    if (board) {
        AddClipsToAnimationComp(board, defaultHelmetAnimation, nullptr);
    }
    // Without a default clip, DEFAULT_ANIMATION keeps the value it came with. The name is set even
    // when there is no board.
    if (!defaultHelmetAnimation.empty()) {
        names.DEFAULT_ANIMATION = clipNameOf(defaultHelmetAnimation);
    }
}
