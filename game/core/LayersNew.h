#pragma once

#include <string>

// Indices of the render layers the game uses by name; -1 for a name the engine lacks.
class LayersNew {
public:
    static LayersNew& Instance();
    static void Init();
    static int FindLayer(const std::string& name);

    int Default = -1;
    int HitBounceOnly = -1;
    int KeepOnHelmet = -1;
    int _3DGUI = -1;
    int CELEBRATION = -1;
    int LoadScreenLayer = -1;
    int CharacterNew = -1;
    int _2DGUI = -1;
};
