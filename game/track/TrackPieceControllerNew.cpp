/*
 * Chooses the next piece from one sub-scene's pieces. SetTrackPieces selects the sub-scene; a
 * random draw then gathers candidates by factor and distance, drops the excluded ones and picks by
 * weight. Easy pieces come from a separate list but share the candidate buffer with random draws,
 * so the two kinds of request overwrite each other's candidates.
 */
#include "game/track/TrackPieceControllerNew.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/track/TrackPieceNew.h"

#include <algorithm>

void TrackPieceControllerNew::SetTrackPieces(SubSceneNew* sub) {
    if (!sub) {
        return;
    }
    lastNormalAddedIndex = 0;
    // Borrowed, not copied: the sub-scene must outlive its use here. lstEasy, by contrast, is a
    // snapshot, so an easy piece filed later is missed until this runs again.
    dicType2Piece = &sub->trackPieces;
    lstEasy.clear();
    if (auto* normal = list(TrackPieceTypeNew::Normal)) {
        for (auto& p : *normal) {
            if (p && p->Difficulty == TrackPieceDifficulty::Easy) {
                lstEasy.push_back(p.get());
            }
        }
    }
}

void TrackPieceControllerNew::ResetCtr() {
    lstRondomPiece.clear();
    lstRandomIndex.clear();
    lastNormalAddedIndex = 0;
}

// Null means that no sub-scene is set or that it has no entry for the type; an existing but empty
// list is returned as it is.
const TrackPieceControllerNew::PieceList* TrackPieceControllerNew::list(TrackPieceTypeNew type) const {
    if (!dicType2Piece) {
        return nullptr;
    }
    auto it = dicType2Piece->find(type);
    return it == dicType2Piece->end() ? nullptr : &it->second;
}

void TrackPieceControllerNew::addAll(const PieceList& pieces) {
    for (auto& p : pieces) {
        if (auto* piece = p.get()) {
            lstRondomPiece.push_back(piece);
        }
    }
}

void TrackPieceControllerNew::ResetRandomFactor(float currentZ, const RandomFactor& f) {
    lstRondomPiece.clear();
    // A chest outranks a city change, which outranks a sub-scene change. Without the force flag,
    // transition pieces compete with the normal ones; with it they stand alone. When the wanted
    // type has no list, the normal pieces serve instead.
    if (f.PutChestForce) {
        if (auto* chests = list(TrackPieceTypeNew::ChestNew)) {
            addAll(*chests);
            return;
        }
    } else if (f.ChangeCity) {
        if (auto* portals = list(TrackPieceTypeNew::CityTransition)) {
            addAll(*portals);
            if (f.ChangeCityForce) {
                return;
            }
        }
    } else if (f.ChangeSubScene) {
        if (auto* transitions = list(TrackPieceTypeNew::SubsceneTransition)) {
            addAll(*transitions);
            if (f.ChangeSubSceneForce) {
                return;
            }
        }
    }
    auto* normal = list(TrackPieceTypeNew::Normal);
    if (!normal) {
        return;
    }
    // Runs backwards and stops at the first piece found to be expired, whose index becomes the
    // floor for later draws. If index 4 has expired, pieces 0 to 3 are no longer looked at. The
    // floor only rises here, so starting again at a smaller z needs ResetCtr or SetTrackPieces
    // first.
    for (int i = static_cast<int>(normal->size()) - 1; i >= lastNormalAddedIndex; --i) {
        auto* piece = (*normal)[static_cast<std::size_t>(i)].get();
        if (!piece) {
            continue;
        }
        // The range includes zMinimum but not zMaximum: a piece for 0 to 1000 qualifies at 999 and
        // has expired at 1000.
        if (piece->zMinimum <= currentZ && currentZ < piece->zMaximum) {
            lstRondomPiece.push_back(piece);
        } else if (piece->zMinimum < currentZ && piece->zMaximum <= currentZ) {
            lastNormalAddedIndex = i;
        }
    }
}

void TrackPieceControllerNew::fillExcluded(const PieceList& excludeList) {
    setActivePiece.clear();
    for (auto& p : excludeList) {
        if (auto* piece = p.get()) {
            setActivePiece.push_back(piece);
        }
    }
}

bool TrackPieceControllerNew::excluded(const TrackPieceNew* piece) const {
    return std::find(setActivePiece.begin(), setActivePiece.end(), piece) != setActivePiece.end();
}

void TrackPieceControllerNew::RecalculateRandomSpace(const PieceList& excludeList) {
    fillExcluded(excludeList);
    lstRandomIndex.clear();
    for (std::size_t i = 0; i < lstRondomPiece.size(); ++i) {
        if (excluded(lstRondomPiece[i])) {
            continue;
        }
        // An index is repeated once per point of probability, so weights 3 and 1 give three
        // chances in four and one in four. A weight of 0 keeps the piece out of the draw.
        for (int w = 0; w < lstRondomPiece[i]->probability; ++w) {
            lstRandomIndex.push_back(static_cast<int>(i));
        }
    }
}

TrackPieceNew* TrackPieceControllerNew::GetRandomPiece(float currentZ, const RandomFactor& randomFactor,
                                                       const PieceList& excludeList) {
    ResetRandomFactor(currentZ, randomFactor);
    RecalculateRandomSpace(excludeList);
    if (lstRandomIndex.empty()) {
        engine::Log::warning("剩余块不足，请多加一点随机普通块");
        return nullptr;
    }
    int drawn = engine::Random::range(0, static_cast<int>(lstRandomIndex.size()));
    return lstRondomPiece[static_cast<std::size_t>(lstRandomIndex[static_cast<std::size_t>(drawn)])];
}

std::uint64_t TrackPieceControllerNew::LocalTicks() {
    constexpr std::int64_t kTicksTo1970 = 621355968000000000;
    std::int64_t micros = engine::Clock::localNowMicros();
    // One microsecond is ten ticks of 100 ns.
    return static_cast<std::uint64_t>(kTicksTo1970 + micros * 10);
}

TrackPieceNew* TrackPieceControllerNew::GetEasyPiece(int index, const PieceList& excludeList) {
    // Index 0 builds and shuffles the list; higher indices only read it. Callers therefore start
    // at 0 and make no random draw in between, and excludeList counts only on that first call.
    if (index == 0) {
        fillExcluded(excludeList);
        lstRondomPiece.clear();
        for (auto* p : lstEasy) {
            if (!excluded(p)) {
                lstRondomPiece.push_back(p);
            }
        }
        // One number drives the whole shuffle: with r = 7, A B C swaps places 2 and 7 % 3 = 1,
        // then 1 with itself, giving A C B.
        Shuffle(lstRondomPiece, ShuffleNumber(LocalTicks()));
    }
    if (index >= 0 && static_cast<std::size_t>(index) < lstRondomPiece.size()) {
        return lstRondomPiece[static_cast<std::size_t>(index)];
    }
    engine::Log::warning("剩余普通块不足，请多加一点随机普通块");
    return nullptr;
}

TrackPieceNew* TrackPieceControllerNew::GetPieceByType(TrackPieceTypeNew type, int targetIndex) {
    auto* pieces = list(type);
    if (!pieces) {
        engine::Log::warning(std::string("No Piece") + TrackPieceTypeName(type));
        return nullptr;
    }
    if (pieces->empty()) {
        return nullptr;
    }
    if (targetIndex >= 0 && static_cast<std::size_t>(targetIndex) < pieces->size()) {
        return (*pieces)[static_cast<std::size_t>(targetIndex)].get();
    }
    // An index outside the list, such as -1, asks for a random piece. No exclusion is applied
    // here, so the result may be a piece that is already laid.
    int drawn = engine::Random::range(0, static_cast<int>(pieces->size()));
    return (*pieces)[static_cast<std::size_t>(drawn)].get();
}
