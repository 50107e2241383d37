/*
 * Keeps a walker animated at a point by playing one clip after another for the length of each.
 * awake turns the clip paths into names, OnInit adds the clips to the walker's animation, and
 * OnStart plays the first pick. OnUpdate then counts down and picks again at zero, and OnWholeEnd
 * can take the clips out.
 */
#include "game/screens/IdelLoopRandomAnimationNew.h"

#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/screens/PointAnimationCtrlNew.h"
#include "game/screens/PointsManagerNew.h"

ENGINE_REGISTER_COMPONENT(IdelLoopRandomAnimationNew);

void IdelLoopRandomAnimationNew::fields(engine::FieldVisitor& v) {
    PointNew::fields(v);
    v("randomClip", randomClip);
    v("removeClipAtLast", removeClipAtLast);
}

void IdelLoopRandomAnimationNew::awake() {
    // Cleared first so that a repeated awake does not double the list. Clips are added and removed
    // by path but played by name, hence the two lists.
    randomClipName.clear();
    for (const std::string& path : randomClip) {
        randomClipName.push_back(PointAnimationCtrlNew::ClipName(path));
    }
}

void IdelLoopRandomAnimationNew::OnInit(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim()) {
        for (const std::string& path : randomClip) {
            anim->AddClip(path);
        }
    }
}

void IdelLoopRandomAnimationNew::OnStart(PointsManagerNew& walker) {
    CrossFadeRandomClip(walker);
}

bool IdelLoopRandomAnimationNew::OnUpdate(PointsManagerNew& walker) {
    time -= engine::Time::deltaTime();
    if (time <= 0) {
        CrossFadeRandomClip(walker);
    }
    // This point does not ask the walker to move on; it only changes clips.
    return false;
}

void IdelLoopRandomAnimationNew::OnWholeEnd(PointsManagerNew& walker) {
    if (PointAnimationCtrlNew* anim = walker.TargetAnim(); anim && removeClipAtLast) {
        for (const std::string& path : randomClip) {
            anim->RemoveClip(path);
        }
    }
}

void IdelLoopRandomAnimationNew::CrossFadeRandomClip(PointsManagerNew& walker) {
    const int count = static_cast<int>(randomClipName.size());
    if (count == 0) {
        // Nothing to play: wait a while rather than asking again every frame.
        time = 1;
        return;
    }
    // The result is used directly as an index, so the upper bound has to be exclusive.
    int i = engine::Random::range(0, count);
    // Avoids repeating the last clip by taking the next entry, wrapping at the end: with three
    // clips, a repeated index 2 becomes 0. A single clip wraps onto itself and plays again.
    if (randomClipName[static_cast<std::size_t>(i)] == clip) {
        i = (i + 1) % count;
    }
    clip = randomClipName[static_cast<std::size_t>(i)];
    PointAnimationCtrlNew* anim = walker.TargetAnim();
    if (anim) {
        anim->Play(clip);
    }
    const engine::AnimationState* state = anim ? anim->Item(clip) : nullptr;
    // A missing or empty clip still leaves a pause, so the loop cannot spin in one frame.
    time = state && state->length() > 0 ? state->length() : 1.0f;
}
