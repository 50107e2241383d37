#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Renderer;

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };
// BasedOnRenderers: while no renderer on the object or under it was seen by a camera last
// frame, the clips hold still (time, pose and events alike) and pick up where they were
// when one is seen again. Meant for decoration repeated across the track, such as pickup
// glows, which would otherwise move every transform they drive each frame unseen.
enum class AnimationCullingType { AlwaysAnimate = 0, BasedOnRenderers = 1 };

// Named clip states played, cross-faded, blended and queued on an object and its
// descendants. States advance and are written to the transforms after every update of
// the frame, so clips show what this frame's logic asked for.
class Animation : public Component {
    ENGINE_COMPONENT(Animation)

    static constexpr float kDefaultFade = 0.3f;

    struct ClipEntry {
        std::string name; // empty: the clip's own name
        std::string path; // resource path of the clip
        void fields(FieldVisitor& v) {
            v("name", name);
            v("path", path);
        }
    };

    std::vector<ClipEntry> clips;
    // The state Play() without a name plays: a clip name, or a clip path added on load.
    std::string clip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;
    bool animatePhysics = false;
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;
    // Advance with unscaled time, so that the clips run while the game is paused.
    bool useUnscaledTime = false;

    void fields(FieldVisitor& v) override;

    // Adds (or replaces) the state `name` for `clip`. Null when the clip is null.
    AnimationState* addClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    // Loads the clip resource and adds it under `name` (its own name when empty).
    AnimationState* addClip(std::string_view resourcePath, std::string name = {});
    void removeClip(std::string_view name);
    const AnimationClip* getClip(std::string_view name) const;
    int getClipCount() const;

    AnimationState* state(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return state(name); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Plays the default clip. False when there is none.
    bool play(PlayMode mode = PlayMode::StopSameLayer);
    // Starts `name` at full weight at once (from the start unless it is playing) and
    // stops the other states of its layer, or all with StopAll. False when missing.
    bool play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades `name` in over `fadeLength` seconds and the others of its layer out. A state
    // that is playing already keeps its time; one that is not starts from the beginning.
    bool crossFade(std::string_view name, float fadeLength = kDefaultFade,
                   PlayMode mode = PlayMode::StopSameLayer);
    // Moves the weight of `name` towards `targetWeight`, leaving the other states alone.
    bool blend(std::string_view name, float targetWeight = 1, float fadeLength = kDefaultFade);
    // Starts a copy of `name` once everything playing now has completed (a looping
    // clip completes at the end of its current loop), or at once with PlayNow. The
    // returned clone state lives until it stops; null when `name` is missing.
    AnimationState* crossFadeQueued(std::string_view name, float fadeLength = kDefaultFade,
                                    QueueMode queue = QueueMode::CompleteOthers,
                                    PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* playQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    // Stops every state and forgets what was queued.
    void stop();
    void stop(std::string_view name);
    void rewind();
    void rewind(std::string_view name);
    bool isPlaying() const;
    // True while the state or a queued copy of it plays.
    bool isPlaying(std::string_view name) const;

    // Writes the pose of the states as they stand, without moving time.
    void sample();
    // Moves every state on by `dt` seconds, writes the pose and delivers clip events.
    void step(float dt);
    // Forgets which transforms the clips drive and which renderers cull them (after the
    // hierarchy changed).
    void rebind() {
        mixer_.rebind();
        cullRenderers_.reset();
    }

    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    struct Queued {
        std::uint32_t clone = 0;
        float fade = 0;
        bool crossFade = false;
        PlayMode mode = PlayMode::StopSameLayer;
    };

    static constexpr std::size_t kMaxQueued = 16;
    void enqueue(const Queued& entry);
    void loadFieldClips();
    AnimationState* byId(std::uint32_t id) const;
    AnimationState* makeClone(const AnimationState& source);
    void stopOthers(const AnimationState& keep, PlayMode mode);
    void startNow(AnimationState& s, PlayMode mode);
    void crossFadeState(AnimationState& s, float fadeLength, PlayMode mode);
    bool completes(const AnimationState& s, std::uint32_t ignore) const;
    bool queuedAndWaiting(std::uint32_t id) const;
    bool idle() const;
    void advance(AnimationState& s, float dt);
    void fade(AnimationState& s, float dt);
    void runQueue();
    void writePose();
    float sampleTime(const AnimationState& s) const;
    void sampleBlended(AnimationState& s);
    void sampleAdditive(AnimationState& s);
    void deliverEvents();
    void sweepClones();
    void warnMissing(std::string_view name) const;
    bool culled();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Queued> queue_;
    std::vector<AnimationState*> active_;
    struct PendingEvent {
        std::uint32_t state;
        const AnimationEvent* event;
        std::shared_ptr<const AnimationClip> clip;
    };
    std::vector<PendingEvent> events_;
    std::vector<std::size_t> eventScratch_;
    PoseMixer mixer_;
    // The renderers whose visibility culls the clips, gathered on first need.
    std::optional<std::vector<Ref<Renderer>>> cullRenderers_;
    std::uint32_t nextId_ = 1;
    bool loaded_ = false;
    // False while idle() holds: most animated objects of a run (pickups, props, popups)
    // have nothing playing on most frames, and their step is then skipped without
    // visiting the states. Whatever starts a state, clones one or queues sets it.
    bool busy_ = false;
};

} // namespace engine
