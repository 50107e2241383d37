#pragma once

// Objects that react to the runner touching them (the water board, kicked objects).
class ITouchByCharacterNew {
public:
    virtual ~ITouchByCharacterNew() = default;
    virtual bool BeTouched() = 0;
};
