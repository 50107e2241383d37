#pragma once

#include "game/progression/TaskNew.h"
#include "game/progression/TaskTemplateNew.h"

#include <string>

// A copy of one slot's state: its goal, whether it is complete, its stored progress and
// its template.
struct TaskInfoNew {
    TaskNew task;
    bool complete = false;
    int progress = 0;
    TaskTemplateNew template_;

    // The short wording once complete, else the full one, with the aim as {0}.
    std::string GetTaskContent() const;
    // The progress the mission views show: the stored one, except that "one of each
    // power-up" counts the distinct kinds picked in the run under way (0 between runs).
    int ShownProgress() const;
};
