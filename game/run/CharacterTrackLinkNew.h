#pragma once

class CharacterNew;
class TrackControllerNew;

// Points the runner's track questions at the track controller, and the track's
// questions about the runner at the runner. Done once, when the runner is set up.
class CharacterTrackLinkNew {
public:
    static void Bind(CharacterNew& character, TrackControllerNew* track);
};
