#pragma once

class CharacterNew;
class TrackControllerNew;

// Points the runner's track questions at the track controller. Done once, when the
// runner is set up; the track reaches the runner through its Instance.
class CharacterTrackLinkNew {
public:
    static void Bind(CharacterNew& character, TrackControllerNew* track);
};
