#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/track/RandomFactor.h"
#include "game/track/TrackCheckPoint.h"
#include "game/track/TrackPieceControllerNew.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CityNew;
class SpawnUpgradeNew;
class SubSceneNew;
class TrackNew;
class TrackPieceNew;
namespace engine {
class Transform;
}

// Lays the endless track ahead of the runner, city by city and sub-scene by sub-scene,
// and recycles it behind. Laying a piece moves it into place at once and makes its
// contents ready over the following frames.
class TrackControllerNew : public engine::Component {
    ENGINE_COMPONENT(TrackControllerNew)

    struct ObjectWrapper {
        engine::Ref<engine::GameObject> object;
        float z = 0;
    };
    struct SelectorWrapper {
        engine::Ref<engine::GameObject> object;
        float z = 0;
        engine::Ref<SpawnUpgradeNew> Selector;
    };

    bool IsRunningOnTutorialTrack = false;
    std::vector<std::pair<std::string, engine::Ref<TrackNew>>> trackDict;
    int taskSet = 0;
    int forceNextCityOrder = 0;
    std::vector<engine::Ref<TrackPieceNew>> LstActivePiece;
    int nextTrackOrder = 0;
    std::vector<engine::Ref<TrackPieceNew>> trackPiecesForDeactivation;
    static constexpr std::array<int, 5> chestZ = {3500, 11000, 25000, 48000, 110000};
    TrackPieceControllerNew trackPiecesCtr;
    bool firstTrackPiece = true;
    bool willChangeMainMusic = false;
    int nextChestIndex = 0;
    float lastFlypackSpawnZ = 0;
    float lastCityZ = 0;
    float trackPieceZ = 0;
    float lastPortalZ = 0;
    float lastSubsceneZ = 0;

    static constexpr float kRetryCleanUpDistance = 200;
    static constexpr float kFlypackSubsceneSpacing = 1.1f;
    static constexpr float kFlypackChestExclusion = 300;
    static constexpr float kCityEntryOffset = 180;
    static constexpr float kCharacterPlacement = 250;
    static constexpr float kMusicSwitchBefore = 360;

    TrackControllerNew();
    ~TrackControllerNew() override;

    // The run scene's controller; made in the active scene when none is there.
    static TrackControllerNew& Instance();
    static bool HasInstance();
    // The controller of the loaded cities, or none; never makes one. Cheap enough to
    // ask every frame.
    static TrackControllerNew* Existing();

    void awake() override;
    void update() override;
    void onDestroy() override;

    void Restart();
    void LayTrackPieces(float characterZ);
    void LayTracksUpTo(float characterZ, float trackAheadDistance, bool isJetpack);
    float LayJetpackPieces(float characterZ, float flyLength);
    void LayEasyPiece(bool bCleanFoot);
    void ShowEasyPieceEnd(const TrackPieceNew& piece);
    void LayEmptyPieces(float characterZ, float removeDistance);
    void RemovePieceObstacles(float removeDistance);
    void CleanupTrackPieces(float characterZ, float cleanUpDistance);
    void CleanupAllNormalTrackPieces(bool bCleanFoot);
    void DeactivateTrackPieces();
    void ChangeToNextCity(bool isContinue);
    void ChangeCity(TrackNew& track, bool isContinue);
    void ChangeSubscene(int subId);
    void ChangeBackgroundMusic(float characterZ);
    bool AllowFlypack();
    // Puts the runner 250 beyond the laying point, keeping its x; returns the new z.
    float SetCharacterPosition(engine::Transform& character);
    // The same in a lane given as GetTrackX gives it (x from the left lane marker), not
    // as a world x.
    float SetCharacterPosition(engine::Transform& character, float laneX);
    glm::vec3 GetPosition(float x, float z) const;
    float GetTrackX(int trackIndex) const;
    int NumberOfTracks() const;
    std::optional<TrackCheckPoint> GetNextCheckPoint(float characterZ) const;
    float GetLastCheckPoint(float characterZ) const;
    CityNew* GetCity(int order) const;
    CityNew* GetCurrentCity() const;
    SubSceneNew* GetCurrentSubScene() const;
    int CurrentTaskSetChange(int taskSet) const;
    CityNew* NextTaskSetWithUnlockCity(int taskSet) const;
    void AddTrack(const std::string& city, TrackNew& track);
    void RemoveTrack(const std::string& city, const TrackNew* only = nullptr);
    // Starts laying one piece; false when the piece is already laid.
    bool LayTrackPiece(TrackPieceNew& piece);

    TrackNew* CurrentTrack() const;
    void CurrentTrack(TrackNew* track);
    float TrackPieceZ() const { return trackPieceZ; }
    void LastFlypackSpawnZ(float z) { lastFlypackSpawnZ = z; }
    // Pieces still being made ready.
    int PendingLayings() const;

private:
    struct LayJob;
    void SetStartCity();
    bool IsActive(const TrackPieceNew& piece) const;
    void layOrdinary(float characterZ, float ahead);
    void layJetpack(float characterZ, float ahead);
    bool layTutorial();
    TrackPieceNew* freeJetpackPiece(int index);
    LayJob& newJob();
    void walk(LayJob& job, engine::GameObject& parent, bool sortSpawnUpgrades);
    // Runs a job up to its next wait; false once it has finished.
    bool stepJob(LayJob& job);
    void stopJobs();
    void playCurrentMusic();

    engine::Ref<TrackNew> currentTrack_;
    std::vector<std::unique_ptr<LayJob>> jobs_;
    std::vector<engine::GameObject*> visit_;
    RandomFactor factor_;
};
