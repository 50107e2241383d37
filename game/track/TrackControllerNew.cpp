/*
 * Lays track pieces end to end ahead of the runner and takes them away behind. trackPieceZ is
 * where the next piece begins; laying a piece moves it on and adds the piece to LstActivePiece.
 * LayTracksUpTo chooses between the tutorial, flight and ordinary paths, LayTrackPiece places the
 * piece and opens a job, and update steps the jobs so that the objects come on over several
 * frames. The last* positions record where cities and sub-scenes changed and decide when the next
 * change may come.
 */
#include "game/track/TrackControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/render/Shader.h"
#include "game/core/DebugEvent.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileLinks.h"
#include "game/fx/SceneEffectManager.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/run/CharacterNew.h"
#include "game/track/CityNew.h"
#include "game/track/FlypackNew.h"
#include "game/track/RandomizerHoldNew.h"
#include "game/track/SelectorOffsetNew.h"
#include "game/track/SpawnUpgradeNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackPieceNew.h"
#include "game/track/TutorialNew.h"

#include <algorithm>
#include <limits>

ENGINE_REGISTER_COMPONENT(TrackControllerNew);

namespace {
engine::Ref<TrackControllerNew>& instanceRef() {
    static engine::Ref<TrackControllerNew> instance;
    return instance;
}
// A laying call never lays more pieces than this; it only matters when scene data
// would otherwise keep the loop from reaching its end.
constexpr int kMaxPiecesPerCall = 256;

// A stable sort that needs no buffer: std::stable_sort would allocate one per laying,
// and a piece's lists are short.
template <class T, class Less> void insertionSort(std::vector<T>& list, Less less) {
    // Moves an element left only while it is strictly less than its neighbour, so equal ones keep
    // their order: 3a, 1, 3b becomes 1, 3a, 3b.
    for (std::size_t i = 1; i < list.size(); ++i) {
        for (std::size_t j = i; j > 0 && less(list[j], list[j - 1]); --j) {
            std::swap(list[j], list[j - 1]);
        }
    }
}
} // namespace

// The making-ready of one laid piece, stepped once per frame: switch the walked
// objects on four per frame, resolve the spawn points, then activate the piece's
// track objects one per frame. Jobs are kept and reused, so laying allocates nothing
// once their lists have grown.
struct TrackControllerNew::LayJob {
    // An Idle job is free for newJob to hand out again.
    enum class Phase { Idle, Switching, Activating };
    engine::Ref<TrackPieceNew> piece;
    std::vector<ObjectWrapper> wrappers;
    std::vector<SelectorWrapper> spawns;
    // Counts the wrappers handled so far, so that a later frame goes on where the last one
    // stopped.
    std::size_t next = 0;
    std::size_t objectIndex = 0;
    Phase phase = Phase::Idle;
    // The frame of the latest step. LayTrackPiece takes the first step itself, and this keeps
    // update from taking a second one in the same frame.
    std::uint64_t steppedFrame = 0;
};

TrackControllerNew::TrackControllerNew() {
    LstActivePiece.reserve(5);
    trackPiecesForDeactivation.reserve(5);
}

// Defaulted here because jobs_ owns its LayJobs through unique_ptr, and LayJob is complete only in
// this source.
TrackControllerNew::~TrackControllerNew() = default;

TrackControllerNew& TrackControllerNew::Instance() {
    auto& ref = instanceRef();
    if (!ref) {
        auto& engine = engine::Engine::current();
        if (auto* found = engine.findObjectOfType<TrackControllerNew>(true)) {
            ref = found;
        } else {
            // Made on demand it must outlive the scene that asked first (the loading
            // scene goes once the cities are in).
            auto& host = engine.createObject("TrackControllerNew");
            engine.dontDestroyOnLoad(host);
            ref = &host.addComponent<TrackControllerNew>();
        }
    }
    return *ref;
}

bool TrackControllerNew::HasInstance() {
    return static_cast<bool>(instanceRef());
}

TrackControllerNew* TrackControllerNew::Existing() {
    // A controller registers itself when it wakes; a scene without one is not searched.
    return instanceRef().get();
}

// The first controller to wake keeps the slot. The callback captures nothing and looks the
// controller up when it is called, so it holds no pointer to this object. It answers -1 without a
// controller, the same as when no city matches.
void TrackControllerNew::awake() {
    if (!instanceRef()) {
        instanceRef() = this;
    }
    // The profile announces the city a new mission set unlocks; it asks the controller
    // that is in the scene.
    ProfileLinks::currentTaskSetChange = [](int set) {
        TrackControllerNew* controller = Existing();
        return controller ? controller->CurrentTaskSetChange(set) : -1;
    };
}

// A spare controller that goes away leaves the slot and the callback alone; both belong to the
// registered one.
void TrackControllerNew::onDestroy() {
    stopJobs();
    if (instanceRef().get() == this) {
        instanceRef().reset();
        ProfileLinks::currentTaskSetChange = nullptr;
    }
}

TrackNew* TrackControllerNew::CurrentTrack() const {
    return currentTrack_.get();
}

// Null is accepted and clears the track; the scene effects hear only of a real one.
void TrackControllerNew::CurrentTrack(TrackNew* track) {
    currentTrack_ = track;
    if (track) {
        SceneEffectManager::Instance().OnMapChange(track->mapType);
    }
}

// The first track registered under a city name stays; a later one with the same name is ignored.
void TrackControllerNew::AddTrack(const std::string& city, TrackNew& track) {
    for (auto& [name, t] : trackDict) {
        if (name == city) {
            return;
        }
    }
    trackDict.emplace_back(city, engine::Ref<TrackNew>(&track));
}

// With `only` given, the entry goes just when it still points to that track, so a track that lost
// its name to another can't remove the other's entry. With null the name alone decides.
void TrackControllerNew::RemoveTrack(const std::string& city, const TrackNew* only) {
    trackDict.erase(std::remove_if(trackDict.begin(), trackDict.end(),
                                   [&](const auto& entry) {
                                       return entry.first == city && (!only || entry.second.get() == only);
                                   }),
                    trackDict.end());
}

void TrackControllerNew::Restart() {
    RandomizerHoldNew::Initialize();
    // The track in use is restarted before SetStartCity can put another in its place, since
    // afterwards CurrentTrack would no longer reach it.
    if (auto* track = CurrentTrack()) {
        track->Restart();
    }
    willChangeMainMusic = false;
    nextChestIndex = 0;
    lastFlypackSpawnZ = lastPortalZ = lastSubsceneZ = lastCityZ = trackPieceZ = 0;
    SetStartCity();
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    forceNextCityOrder = profile ? profile->forceNextCityOrder() : 0;
    taskSet = profile ? profile->AmountOfLevel() : 1;
    trackPiecesCtr.ResetCtr();
    for (auto& p : LstActivePiece) {
        if (auto* piece = p.get()) {
            piece->Deactivate();
        }
    }
    LstActivePiece.clear();
    // Lets LayTracksUpTo consider the first-run piece again.
    firstTrackPiece = true;
}

// The start city is the first registered one with order 0. Without such a city the current track
// and its pieces stay as they were, and only the error is logged.
void TrackControllerNew::SetStartCity() {
    TrackNew* start = nullptr;
    for (auto& [name, t] : trackDict) {
        if (t && t->City() && t->City()->order == 0) {
            start = t.get();
            break;
        }
    }
    if (!start) {
        engine::Log::error("The Cities's orders do not have 0!!!");
        return;
    }
    CurrentTrack(start);
    engine::Shader::setGlobalVector("_Distort", start->City()->distort);
    trackPiecesCtr.SetTrackPieces(start->CurrentSubScene());
    willChangeMainMusic = false;
    start->ChangeBackgroundMusic();
}

bool TrackControllerNew::IsActive(const TrackPieceNew& piece) const {
    return std::any_of(LstActivePiece.begin(), LstActivePiece.end(),
                       [&](const auto& p) { return p.get() == &piece; });
}

void TrackControllerNew::LayTrackPieces(float characterZ) {
    if (auto* track = CurrentTrack()) {
        LayTracksUpTo(characterZ, track->aheadDistance, false);
    }
}

// Does nothing while enough track lies ahead: with the runner at 1000 and 600 asked for, work
// starts once trackPieceZ is below 1600. The early return skips the cleanup too, so pieces behind
// leave just before new ones are picked.
void TrackControllerNew::LayTracksUpTo(float characterZ, float trackAheadDistance, bool isJetpack) {
    auto* track = CurrentTrack();
    if (!track || trackPieceZ >= characterZ + trackAheadDistance) {
        return;
    }
    CleanupTrackPieces(characterZ, track->cleanUpDistance);
    // A tutorial piece that was laid ends this call; if it could not be laid, the call goes on
    // with the usual track.
    if (firstTrackPiece && TutorialNew::TutorialStep() == 0 && layTutorial()) {
        return;
    }
    if (isJetpack) {
        layJetpack(characterZ, trackAheadDistance);
    } else {
        layOrdinary(characterZ, trackAheadDistance);
    }
}

bool TrackControllerNew::layTutorial() {
    // Cleared before loading, so a failed load is not tried again on the next call.
    firstTrackPiece = false;
    auto* track = CurrentTrack();
    auto source = engine::Resources::loadTemplate("prefabs/trackPieceNew/Tutorial");
    auto* object = source ? engine::Engine::current().instantiate(*source, &track->gameObject()) : nullptr;
    auto* piece = object ? object->getComponent<TrackPieceNew>() : nullptr;
    if (!piece) {
        // Without the first-run piece the run starts on the ordinary track.
        engine::Log::error("prefabs/trackPieceNew/Tutorial is missing; the run starts without it.");
        return false;
    }
    // The flag stands for a piece with checkpoints, because GetLastCheckPoint relies on it to
    // decide whether to search for one.
    IsRunningOnTutorialTrack = !piece->CheckPoints.empty();
    LayTrackPiece(*piece);
    return true;
}

// Returns null both when the picker has no flight piece and when each one is already laid;
// layJetpack stops in either case.
TrackPieceNew* TrackControllerNew::freeJetpackPiece(int index) {
    auto* piece = trackPiecesCtr.GetPieceByType(TrackPieceTypeNew::Jetpack, index);
    if (!piece || !IsActive(*piece)) {
        return piece;
    }
    // The piece asked for is still laid further back; laying it again would pull it
    // out from under the track. Take a free one of the same kind, if any.
    auto* sub = GetCurrentSubScene();
    auto* list = sub ? sub->Find(TrackPieceTypeNew::Jetpack) : nullptr;
    if (list) {
        for (auto& p : *list) {
            if (p && !IsActive(*p)) {
                return p.get();
            }
        }
    }
    return nullptr;
}

// The index counts the pieces laid in this call. A missing or refused piece ends the loop, leaving
// the track shorter than asked.
void TrackControllerNew::layJetpack(float characterZ, float ahead) {
    for (int index = 0; index < kMaxPiecesPerCall && trackPieceZ < characterZ + ahead; ++index) {
        auto* piece = freeJetpackPiece(index);
        if (!piece || !LayTrackPiece(*piece)) {
            return;
        }
    }
}

// Each pass works out what the next piece has to be, picks one and lays it. The track, city and
// sub-scene are fetched anew each time because laying a transition piece can change the sub-scene.
void TrackControllerNew::layOrdinary(float characterZ, float ahead) {
    for (int laid = 0; laid < kMaxPiecesPerCall && trackPieceZ < characterZ + ahead; ++laid) {
        auto* track = CurrentTrack();
        auto* sub = track ? track->CurrentSubScene() : nullptr;
        auto* city = track ? track->City() : nullptr;
        if (!sub || !city) {
            return;
        }
        factor_.Reset();
        auto chestIndex = static_cast<std::size_t>(nextChestIndex);
        // Chest, city change and sub-scene change are tried in this order and at most one branch
        // runs. Once the city is long enough, the sub-scene rule is not looked at, even while the
        // portal interval is still too short. The test for 5 also guards the read of chestZ.
        if (nextChestIndex < 5 && trackPieceZ >= static_cast<float>(chestZ[chestIndex])) {
            factor_.PutChestForce = true;
        } else if (sub->allowCityEnd && trackPieceZ - lastCityZ > static_cast<float>(city->minLength)) {
            // Past the minimum interval a change is allowed, past the maximum it is forced. With
            // minLength 3000, intervals 2000 and 4000 and both positions at 0, track end 3500
            // allows the change and 5000 forces it.
            float d = trackPieceZ - lastPortalZ;
            if (d > static_cast<float>(city->minIntervalLength)) {
                factor_.ChangeCity = true;
                factor_.ChangeCityForce = d > static_cast<float>(city->maxIntervalLength);
            }
        } else if (sub->Find(TrackPieceTypeNew::SubsceneTransition) &&
                   (lastFlypackSpawnZ == 0 ||
                    trackPieceZ - lastFlypackSpawnZ >= kFlypackSubsceneSpacing * track->aheadDistance)) {
            // A flight position of 0 counts as no flight yet, so it sets no spacing. The change is
            // allowed above minLength and forced above maxLength: with 1000 and 2000, a distance
            // of 1500 allows it and 2100 forces it.
            float d = trackPieceZ - lastSubsceneZ;
            if (d > static_cast<float>(sub->minLength)) {
                factor_.ChangeSubScene = true;
                factor_.ChangeSubSceneForce = d > static_cast<float>(sub->maxLength);
            }
        }
        auto* piece = trackPiecesCtr.GetRandomPiece(sub->LastZ, factor_, LstActivePiece);
        // The fitting pieces may still be lying on the track. A second cleanup with its own
        // distance can free some; if the picker still finds none, this call ends and a later one
        // can try again.
        if (!piece) {
            CleanupTrackPieces(characterZ, kRetryCleanUpDistance);
            piece = trackPiecesCtr.GetRandomPiece(sub->LastZ, factor_, LstActivePiece);
        }
        if (!piece || !LayTrackPiece(*piece)) {
            return;
        }
        // Looks at the sub-scene the piece was picked from, even if laying it has just changed the
        // current one. Chest pieces raise nextChestIndex in LayTrackPiece, so raising it here is
        // limited to sub-scenes that have none.
        auto* chests = sub->Find(TrackPieceTypeNew::ChestNew);
        if (factor_.PutChestForce && (!chests || chests->empty())) {
            // A sub-scene without chests would hold the chest rule, and with it every
            // city and sub-scene change, for good: count this chest as passed.
            engine::Log::warning("A sub-scene without chest pieces passed a chest position.");
            ++nextChestIndex;
        }
    }
}

// Places the piece at the end of the track, books its length and starts its job. A piece is one
// scene object, so one that is still laid is refused: moving it would leave a hole where it was.
bool TrackControllerNew::LayTrackPiece(TrackPieceNew& piece) {
    if (IsActive(piece)) {
        engine::Log::warning(
            engine::Log::format(piece.gameObject().name(), " is laid already; not laid again."));
        return false;
    }
    auto* track = CurrentTrack();
    float x = track ? track->transform().position().x : 0.0f;
    piece.transform().setPosition({x, 0, trackPieceZ});
    // Moved on before the switch below, so that positions recorded there mark the end of this
    // piece: a city transition of length 300 laid at 900 sets lastPortalZ to 1200.
    trackPieceZ += piece.zSize;
    // Booked before the switch as well, so the length of a transition piece counts towards the
    // sub-scene being left, not the one being entered.
    if (auto* sub = GetCurrentSubScene()) {
        sub->LastZ += piece.zSize;
    }
    LstActivePiece.emplace_back(&piece);
    switch (piece.trackPieceType) {
    case TrackPieceTypeNew::SubsceneTransition:
        if (track) {
            ChangeSubscene(track->ChangeToNextSubScene(piece.subscene));
        }
        break;
    case TrackPieceTypeNew::Jetpacklanding:
        if (FlypackNew* flight = FlypackNew::Instance()) {
            flight->PlacePickups(piece.Z());
        }
        break;
    case TrackPieceTypeNew::ChestNew:
        ++nextChestIndex;
        break;
    case TrackPieceTypeNew::CityTransition:
        lastPortalZ = trackPieceZ;
        break;
    default:
        break;
    }
    piece.RestoreHiddenObstacles();
    auto& job = newJob();
    job.piece = &piece;
    walk(job, piece.gameObject(), true);
    job.phase = LayJob::Phase::Switching;
    job.steppedFrame = engine::Time::frameCount();
    // The first step runs at once, so the first objects come on in the frame of laying instead of
    // waiting for update.
    if (!stepJob(job)) {
        job.phase = LayJob::Phase::Idle;
        job.piece.reset();
    }
    return true;
}

// A reused job still holds its old lists; walk clears them and keeps their storage.
TrackControllerNew::LayJob& TrackControllerNew::newJob() {
    for (auto& job : jobs_) {
        if (job->phase == LayJob::Phase::Idle) {
            return *job;
        }
    }
    // Held by pointer, so a reference to a job stays valid when jobs_ grows.
    jobs_.push_back(std::make_unique<LayJob>());
    return *jobs_.back();
}

// Collects the piece's objects breadth first, without switching them on. visit_ is a shared
// scratch list that grows during the loop, which is why it is walked by index and not by iterator.
void TrackControllerNew::walk(LayJob& job, engine::GameObject& parent, bool sortSpawnUpgrades) {
    job.wrappers.clear();
    job.spawns.clear();
    job.next = 0;
    job.objectIndex = 0;
    visit_.clear();
    visit_.push_back(&parent);
    for (std::size_t head = 0; head < visit_.size(); ++head) {
        engine::GameObject* o = visit_[head];
        if (!o) {
            continue;
        }
        // A spawn point is set aside with its children unvisited; stepJob resolves it after the
        // other objects are on.
        if (sortSpawnUpgrades) {
            if (auto* spawn = o->getComponent<SpawnUpgradeNew>()) {
                job.spawns.push_back({o, o->transform().position().z, spawn});
                continue;
            }
        }
        // Chosen before z is read, so the sort below works with the position after the offset.
        if (auto* offset = o->getComponent<SelectorOffsetNew>()) {
            offset->ChooseRandomOffset();
        }
        job.wrappers.push_back({o, o->transform().position().z});
        // A randomizer is handed the visit list in place of the walk adding its children; a plain
        // object has all its children queued.
        if (auto* randomizer = o->getComponent<RandomizerNew>()) {
            randomizer->PerformRandomizer(visit_);
        } else {
            for (auto& child : o->children()) {
                visit_.push_back(child.get());
            }
        }
    }
    // Objects on the late layer come last, and within each group the nearer ones come first: z 50
    // late, 80 and 20 become 20, 80, 50 late.
    insertionSort(job.wrappers, [](const ObjectWrapper& a, const ObjectWrapper& b) {
        bool lateA = a.object && a.object->layer() == TrackPieceNew::kLateLayer;
        bool lateB = b.object && b.object->layer() == TrackPieceNew::kLateLayer;
        if (lateA != lateB) {
            return lateB;
        }
        return a.z < b.z;
    });
}

// Does one frame's share of a job. True means there is more to do; false means it has finished or
// its piece is gone, and the caller then frees the job.
bool TrackControllerNew::stepJob(LayJob& job) {
    auto* piece = job.piece.get();
    if (!piece) {
        return false;
    }
    if (job.phase == LayJob::Phase::Switching) {
        while (job.next < job.wrappers.size()) {
            if (auto* o = job.wrappers[job.next].object.get()) {
                o->setActive(true);
            }
            // Stops after each fourth object. With six objects the first step switches on four;
            // the second does the other two, then goes straight on to the spawn points and the
            // first ActivateNext.
            if (++job.next % 4 == 0) {
                return true;
            }
        }
        insertionSort(job.spawns,
                      [](const SelectorWrapper& a, const SelectorWrapper& b) { return a.z < b.z; });
        // The choices of the spawn points are gathered first and switched on together below.
        // visit_ is emptied again within this step, so the jobs can share it.
        visit_.clear();
        for (auto& s : job.spawns) {
            if (auto* selector = s.Selector.get()) {
                selector->PerformRandomizer(visit_);
            }
        }
        for (auto* o : visit_) {
            o->setActive(true);
        }
        visit_.clear();
        // The sorting is kept with the piece, so one that has been sorted skips this when it is
        // laid again.
        if (!piece->hasSorted) {
            piece->SortObjects();
        }
        job.phase = LayJob::Phase::Activating;
    }
    return piece->ActivateNext(job.objectIndex);
}

// Gives each pending job one step per frame, so several pieces laid together make progress side by
// side.
void TrackControllerNew::update() {
    std::uint64_t frame = engine::Time::frameCount();
    for (auto& job : jobs_) {
        if (job->phase == LayJob::Phase::Idle || job->steppedFrame == frame) {
            continue;
        }
        job->steppedFrame = frame;
        // Letting go of the piece and going idle makes the job available to newJob.
        if (!stepJob(*job)) {
            job->phase = LayJob::Phase::Idle;
            job->piece.reset();
        }
    }
}

// Drops unfinished layings where they stand, so update won't switch on more objects of pieces that
// are being put away.
void TrackControllerNew::stopJobs() {
    for (auto& job : jobs_) {
        job->phase = LayJob::Phase::Idle;
        job->piece.reset();
    }
}

int TrackControllerNew::PendingLayings() const {
    return static_cast<int>(std::count_if(jobs_.begin(), jobs_.end(),
                                          [](const auto& j) { return j->phase != LayJob::Phase::Idle; }));
}

// Returns the length from the runner to the start of the landing, not its end: with the runner at
// 1000 and flight pieces up to 4200 it returns 3200. The position must therefore be read before
// the landing is laid.
float TrackControllerNew::LayJetpackPieces(float characterZ, float flyLength) {
    LayTracksUpTo(characterZ, flyLength, true);
    float z = trackPieceZ;
    if (auto* landing = trackPiecesCtr.GetPieceByType(TrackPieceTypeNew::Jetpacklanding, -1)) {
        LayTrackPiece(*landing);
    }
    return z - characterZ;
}

// Takes away pieces that end more than the given distance behind the runner: at 1000 with 200, one
// ending at 799 goes and one ending at 800 stays. They are collected first because erasing from
// the list during the loop would invalidate it.
void TrackControllerNew::CleanupTrackPieces(float characterZ, float cleanUpDistance) {
    trackPiecesForDeactivation.clear();
    for (auto& p : LstActivePiece) {
        if (p && p->EndZ() < characterZ - cleanUpDistance) {
            trackPiecesForDeactivation.push_back(p);
        }
    }
    for (auto& p : trackPiecesForDeactivation) {
        // The tutorial piece leaves the active list like the others but is not deactivated.
        if (p->trackPieceType != TrackPieceTypeNew::TutorialNew) {
            p->Deactivate();
        }
        auto it = std::find(LstActivePiece.begin(), LstActivePiece.end(), p);
        if (it != LstActivePiece.end()) {
            LstActivePiece.erase(it);
        }
    }
    trackPiecesForDeactivation.clear();
}

// Removes the normal pieces and closes the gaps they leave ahead of the runner. Example: runner at
// 100, normal pieces at 0 to 300, 300 to 500 and 700 to 800, a flight piece at 500 to 700. Without
// bCleanFoot the first stays, the flight piece moves back 200 to 300, and trackPieceZ drops from
// 800 to 500.
void TrackControllerNew::CleanupAllNormalTrackPieces(bool bCleanFoot) {
    float c = CharacterNew::CurrentZ();
    float back = 0;
    trackPiecesForDeactivation.clear();
    for (auto& p : LstActivePiece) {
        auto* piece = p.get();
        if (!piece) {
            continue;
        }
        float z = piece->Z();
        if (piece->trackPieceType != TrackPieceTypeNew::Normal) {
            glm::vec3 pos = piece->transform().position();
            // back holds the lengths removed ahead so far. This relies on the list being in laying
            // order, so that it covers just the gaps before this piece.
            piece->transform().setPosition({pos.x, pos.y, pos.z - back});
            engine::Log::info(engine::Log::format(piece->gameObject().name(), " back Distance:", back));
            continue;
        }
        if (!bCleanFoot && c > z && c < z + piece->zSize) {
            continue;
        }
        trackPiecesForDeactivation.push_back(p);
        // Only pieces ahead of the runner leave a gap to close; those behind don't shift the
        // track.
        if (z > c) {
            back += piece->zSize;
        }
    }
    auto* sub = GetCurrentSubScene();
    for (auto& p : trackPiecesForDeactivation) {
        // Checked before the piece is parked at z 0 below, while its place relative to the runner
        // still counts. The end of the track and the sub-scene's length give back what
        // LayTrackPiece added.
        if (p->Z() > c) {
            trackPieceZ -= p->zSize;
            if (sub) {
                sub->LastZ -= p->zSize;
            }
        }
        p->transform().setPosition({-1000, 0, 0});
        p->Deactivate();
        auto it = std::find(LstActivePiece.begin(), LstActivePiece.end(), p);
        if (it != LstActivePiece.end()) {
            LstActivePiece.erase(it);
        }
    }
    trackPiecesForDeactivation.clear();
}

// Replaces the normal pieces with easy ones up to the track's usual distance. bCleanFoot also
// removes the piece under the runner.
void TrackControllerNew::LayEasyPiece(bool bCleanFoot) {
    auto* track = CurrentTrack();
    if (!track) {
        return;
    }
    CleanupAllNormalTrackPieces(bCleanFoot);
    float c = CharacterNew::CurrentZ();
    for (int index = 0; index < kMaxPiecesPerCall && trackPieceZ < c + track->aheadDistance; ++index) {
        auto* piece = trackPiecesCtr.GetEasyPiece(index, LstActivePiece);
        // Running out of easy pieces ends the filling; those already laid stay.
        if (!piece) {
            engine::Log::warning("简单块不足");
            return;
        }
        if (!LayTrackPiece(*piece)) {
            return;
        }
        ShowEasyPieceEnd(*piece);
    }
}

void TrackControllerNew::ShowEasyPieceEnd(const TrackPieceNew& piece) {
    // The developer tools' marker shows where the easy stretch ends.
    if (!SDKManager::Instance().IsAddGM()) {
        return;
    }
    const SubSceneNew* subScene = GetCurrentSubScene();
    const glm::vec3 end(piece.transform().position().x, subScene ? subScene->lowestPoint : 0.0f,
                        piece.EndZ());
    DebugEvent::Instance().TriggerDebug(DebugEvent::EventType::EasyPieceEnd, end);
}

// Lays nothing: it turns a distance ahead of the runner into a track position, so 500 and 300 pass
// on 800.
void TrackControllerNew::LayEmptyPieces(float characterZ, float removeDistance) {
    RemovePieceObstacles(characterZ + removeDistance);
}

// The argument is a position along the track here, not a distance from the runner.
void TrackControllerNew::RemovePieceObstacles(float removeDistance) {
    for (auto& p : LstActivePiece) {
        if (auto* piece = p.get()) {
            piece->DeactivateObstacles(removeDistance);
        }
    }
}

// The pieces stay in LstActivePiece, so they still count as laid. The jobs stop first, or update
// would go on switching objects on.
void TrackControllerNew::DeactivateTrackPieces() {
    stopJobs();
    for (auto& p : LstActivePiece) {
        if (auto* piece = p.get()) {
            piece->Deactivate();
        }
    }
}

// Relies on nextTrackOrder being set beforehand. If no city has that order, the current one stays
// and the error is logged.
void TrackControllerNew::ChangeToNextCity(bool isContinue) {
    for (auto& [name, t] : trackDict) {
        if (t && t->City() && t->City()->order == nextTrackOrder) {
            ChangeCity(*t, isContinue);
            return;
        }
    }
    engine::Log::error(engine::Log::format(nextTrackOrder, " has not exit!!!"));
}

void TrackControllerNew::ChangeCity(TrackNew& track, bool isContinue) {
    RandomizerHoldNew::Initialize();
    // Restarted while it is still the current track, before the new one takes over.
    if (auto* old = CurrentTrack()) {
        old->Restart();
    }
    CurrentTrack(&track);
    if (auto* city = track.City()) {
        engine::Shader::setGlobalVector("_Distort", city->distort);
    }
    // A forced city is used up once it is entered, in the profile as well as here, so it is not
    // forced a second time.
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
        profile && profile->forceNextCityOrder() == nextTrackOrder) {
        profile->forceNextCityOrder(0);
        forceNextCityOrder = 0;
    }
    // Continuing keeps the running distance: a track ending at 5000 puts the marks at 5000 and the
    // next piece kCityEntryOffset further on. Otherwise the marks and the next piece both begin at
    // that offset.
    if (isContinue) {
        lastPortalZ = lastSubsceneZ = lastCityZ = trackPieceZ;
        trackPieceZ += kCityEntryOffset;
    } else {
        lastPortalZ = lastSubsceneZ = lastCityZ = trackPieceZ = kCityEntryOffset;
        track.SetTrackPosition();
    }
    stopJobs();
    for (auto& p : LstActivePiece) {
        if (auto* piece = p.get()) {
            piece->Deactivate();
        }
    }
    LstActivePiece.clear();
    trackPiecesCtr.SetTrackPieces(track.CurrentSubScene());
    trackPiecesCtr.ResetCtr();
    track.ChangeBackgroundMusic();
}

// LayTrackPiece calls this after moving trackPieceZ on, so the recorded position is the seam
// behind the transition piece. That seam still lies ahead of the runner, so the music change is
// only noted here and made by ChangeBackgroundMusic.
void TrackControllerNew::ChangeSubscene(int subId) {
    lastSubsceneZ = trackPieceZ;
    if (auto* track = CurrentTrack()) {
        trackPiecesCtr.SetTrackPieces(track->GetSubSceneByName(subId));
        trackPiecesCtr.ResetCtr();
    }
    willChangeMainMusic = true;
}

// Switches the music once per change, as the runner comes within kMusicSwitchBefore of the seam;
// clearing the flag keeps later calls quiet.
void TrackControllerNew::ChangeBackgroundMusic(float characterZ) {
    if (willChangeMainMusic && characterZ >= lastSubsceneZ - kMusicSwitchBefore) {
        willChangeMainMusic = false;
        if (auto* track = CurrentTrack()) {
            track->ChangeBackgroundMusic();
        }
    }
}

// Refuses a flight from kFlypackChestExclusion before the next chest position onwards. Once five
// chests have been passed, just the track decides.
bool TrackControllerNew::AllowFlypack() {
    if (nextChestIndex < 5 &&
        trackPieceZ >=
            static_cast<float>(chestZ[static_cast<std::size_t>(nextChestIndex)]) - kFlypackChestExclusion) {
        return false;
    }
    auto* track = CurrentTrack();
    return track && track->AllowFlypack();
}

float TrackControllerNew::SetCharacterPosition(engine::Transform& character) {
    return SetCharacterPosition(character, character.position().x);
}

// The place is measured from where the next piece will begin, so laying pieces before this call
// moves the runner further on. The z is returned for the caller.
float TrackControllerNew::SetCharacterPosition(engine::Transform& character, float laneX) {
    float z = trackPieceZ + kCharacterPlacement;
    character.setPosition(GetPosition(laneX, z));
    return z;
}

glm::vec3 TrackControllerNew::GetPosition(float x, float z) const {
    auto* track = CurrentTrack();
    return track ? track->GetPosition(x, z) : glm::vec3(x, 0, z);
}

// Without a track the lanes are 20 apart starting at 0, so index 2 gives 40.
float TrackControllerNew::GetTrackX(int trackIndex) const {
    auto* track = CurrentTrack();
    return track ? track->GetTrackX(trackIndex) : 20.0f * static_cast<float>(trackIndex);
}

int TrackControllerNew::NumberOfTracks() const {
    auto* track = CurrentTrack();
    return track ? track->numberOfTracks : 3;
}

// The first piece in laying order that offers a checkpoint decides; none at all gives nullopt.
std::optional<TrackCheckPoint> TrackControllerNew::GetNextCheckPoint(float characterZ) const {
    for (auto& p : LstActivePiece) {
        if (p && !p->CheckPoints.empty()) {
            if (auto cp = p->GetNextCheckPoint(characterZ)) {
                return cp;
            }
        }
    }
    return std::nullopt;
}

// Falls back to 0 with a warning when the run is not on the tutorial or its piece has left the
// active list.
float TrackControllerNew::GetLastCheckPoint(float characterZ) const {
    if (IsRunningOnTutorialTrack) {
        for (auto& p : LstActivePiece) {
            if (p && p->trackPieceType == TrackPieceTypeNew::TutorialNew) {
                return p->GetLastCheckPoint(characterZ);
            }
        }
    }
    engine::Log::warning("No checkpoints in track");
    return 0;
}

CityNew* TrackControllerNew::GetCity(int order) const {
    for (auto& [name, t] : trackDict) {
        if (t && t->City() && t->City()->order == order) {
            return t->City();
        }
    }
    return nullptr;
}

CityNew* TrackControllerNew::GetCurrentCity() const {
    auto* track = CurrentTrack();
    return track ? track->City() : nullptr;
}

SubSceneNew* TrackControllerNew::GetCurrentSubScene() const {
    auto* track = CurrentTrack();
    return track ? track->CurrentSubScene() : nullptr;
}

// Answers with the city's order, not its place in the list, and -1 when no city is locked to this
// set.
int TrackControllerNew::CurrentTaskSetChange(int set) const {
    for (auto& [name, t] : trackDict) {
        if (t && t->City() && t->City()->lockedTaskSet == set) {
            return t->City()->order;
        }
    }
    return -1;
}

// Finds the city with the nearest lockedTaskSet above the given one, or else the highest there is:
// with 0, 3 and 6, set 3 gives the city of 6, and so does set 6. Null means that no track has a
// city.
CityNew* TrackControllerNew::NextTaskSetWithUnlockCity(int set) const {
    CityNew* above = nullptr;
    CityNew* highest = nullptr;
    for (auto& [name, t] : trackDict) {
        auto* city = t ? t->City() : nullptr;
        if (!city) {
            continue;
        }
        if (city->lockedTaskSet > set && (!above || city->lockedTaskSet < above->lockedTaskSet)) {
            above = city;
        }
        if (!highest || city->lockedTaskSet > highest->lockedTaskSet) {
            highest = city;
        }
    }
    return above ? above : highest;
}
