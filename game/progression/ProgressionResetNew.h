#pragma once

// Puts the progression singletons that a run or a menu can change back to their first
// state, for a fresh process in tests. The tables read at start-up are kept.
class ProgressionResetNew {
public:
    static void Reset();
};
