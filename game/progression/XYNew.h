#pragma once

#include <string>

// A prize range shown on a chest's preview.
struct XYNew {
    int max = 0;
    int min = 0;
    std::string icon;
};
