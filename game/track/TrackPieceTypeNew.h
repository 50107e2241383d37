/*
 * Numbers the kinds of track piece and turns a kind into a printable name.
 */
#pragma once

// What a piece is for; the chooser keeps one list of pieces per kind.
enum class TrackPieceTypeNew {
    Normal = 0,
    TutorialNew = 1,
    Jetpack = 2,
    Jetpacklanding = 3,
    SubsceneTransition = 4,
    CityTransition = 5,
    ChestNew = 6,
};

// The result is a string literal, so callers may keep the pointer. A number outside the enum, such
// as a cast 7, matches no case and yields the name after the switch.
inline const char* TrackPieceTypeName(TrackPieceTypeNew type) {
    switch (type) {
    case TrackPieceTypeNew::Normal:
        return "Normal";
    case TrackPieceTypeNew::TutorialNew:
        return "TutorialNew";
    case TrackPieceTypeNew::Jetpack:
        return "Jetpack";
    case TrackPieceTypeNew::Jetpacklanding:
        return "Jetpacklanding";
    case TrackPieceTypeNew::SubsceneTransition:
        return "SubsceneTransition";
    case TrackPieceTypeNew::CityTransition:
        return "CityTransition";
    case TrackPieceTypeNew::ChestNew:
        return "ChestNew";
    }
    return "Unknown";
}
