#pragma once

#include "game/track/RandomFactor.h"
#include "game/track/SubSceneNew.h"

#include <cstdint>
#include <vector>

// The track controller's piece chooser. It works on one sub-scene's pieces at a time
// and never offers a piece that is laid. Its lists live as long as it does, so a
// decision allocates nothing once they have grown.
class TrackPieceControllerNew {
public:
    static constexpr std::uint64_t a = 1664525;
    static constexpr std::uint64_t c = 1013904223;
    static constexpr std::uint64_t m = 4294967296;

    using PieceList = SubSceneNew::PieceList;

    void SetTrackPieces(SubSceneNew* sub);
    void ResetCtr();
    TrackPieceNew* GetRandomPiece(float currentZ, const RandomFactor& randomFactor,
                                  const PieceList& excludeList);
    TrackPieceNew* GetEasyPiece(int index, const PieceList& excludeList);
    TrackPieceNew* GetPieceByType(TrackPieceTypeNew type, int targetIndex);
    bool CheckCanGetRandomPiece() const { return !lstRandomIndex.empty(); }

    // The easy-piece shuffle's one number for a clock tick count (100 ns units).
    static std::uint32_t ShuffleNumber(std::uint64_t ticks) {
        return static_cast<std::uint32_t>((a * ticks + c) % m);
    }
    // Local time as a tick count since 0001-01-01 (100 ns units).
    static std::uint64_t LocalTicks();
    // Shuffles in place with the one number r.
    template <class T> static void Shuffle(std::vector<T>& list, std::uint32_t r) {
        for (std::size_t i = list.size(); i-- > 1;) {
            std::swap(list[i], list[r % (i + 1)]);
        }
    }

    const std::vector<TrackPieceNew*>& Candidates() const { return lstRondomPiece; }
    int LastNormalAddedIndex() const { return lastNormalAddedIndex; }

private:
    const PieceList* list(TrackPieceTypeNew type) const;
    void addAll(const PieceList& pieces);
    void ResetRandomFactor(float currentZ, const RandomFactor& randomFactor);
    void RecalculateRandomSpace(const PieceList& excludeList);
    void fillExcluded(const PieceList& excludeList);
    bool excluded(const TrackPieceNew* piece) const;

    std::map<TrackPieceTypeNew, PieceList>* dicType2Piece = nullptr;
    std::vector<TrackPieceNew*> lstRondomPiece;
    std::vector<int> lstRandomIndex;
    std::vector<const TrackPieceNew*> setActivePiece;
    std::vector<TrackPieceNew*> lstEasy;
    int lastNormalAddedIndex = 0;
};
