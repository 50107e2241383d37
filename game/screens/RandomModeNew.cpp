/*
 * Picks idle clips at random for the sequence run by its base class and puts the runner where this
 * object stands. Starting registers the clips, places the runner and forgets the last clip before
 * the base takes over. OnSequenceBegin then fills the candidates from which NextClip draws, with
 * selectClip carrying the last choice from one draw to the next.
 */
#include "game/screens/RandomModeNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"

ENGINE_REGISTER_COMPONENT(RandomModeNew);

void RandomModeNew::fields(engine::FieldVisitor& v) {
    StageMenuSequenceBase::fields(v);
    v("idelRummages", idelRummages);
}

void RandomModeNew::start() {
    if (!anim) {
        if (CharacterModelNew* model = GameNew::RunnerModel()) {
            anim = model->characterAnimation;
        }
    }
}

void RandomModeNew::StartPlayIdleRummagesAnimation() {
    AddClips(idelRummages);
    if (CharacterNew* runner = CharacterNew::Instance()) {
        runner->transform().setPosition(transform().position());
        runner->transform().setRotation(transform().rotation());
    }
    // Cleared before the base starts, so the first draw may pick any non-empty clip.
    selectClip.clear();
    StageMenuSequenceNew::StartPlayIdleRummagesAnimation();
}

void RandomModeNew::StopPlayIdleRummagesAnimation() {
    RemoveClips(idelRummages);
    StageMenuSequenceNew::StopPlayIdleRummagesAnimation();
}

void RandomModeNew::OnSequenceBegin() {
    candidates_ = idelRummages;
}

// With clips a, b and c and b played last, the pool holds a and c, and range(0, 2) must give 0 or
// 1, its upper bound left out. An empty result means there was no clip to play.
std::string RandomModeNew::NextClip() {
    std::vector<const std::string*> pool;
    for (const std::string& clip : candidates_) {
        if (!clip.empty() && clip != selectClip) {
            pool.push_back(&clip);
        }
    }
    // A sequence of one clip repeats it rather than stopping.
    if (pool.empty() && !selectClip.empty()) {
        pool.push_back(&selectClip);
    }
    if (pool.empty()) {
        return {};
    }
    selectClip = *pool[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(pool.size())))];
    return selectClip;
}
