#pragma once

// The city's kind, as the scene effects know it.
enum class MapType {
    General = 0,
    NewYork = 1,
    Paris = 2,
    Bangkok = 3,
};
