#pragma once

// Minimal record of one mission slot: what the profile reads of it.
struct TaskInfoNew {
    int progress = 0;
    bool complete = false;
};
