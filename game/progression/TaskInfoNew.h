#pragma once

#include "game/progression/TaskNew.h"
#include "game/progression/TaskTemplateNew.h"

// A copy of one slot's state: its goal, whether it is complete, its stored progress and
// its template.
struct TaskInfoNew {
    TaskNew task;
    bool complete = false;
    int progress = 0;
    TaskTemplateNew template_;
};
