#pragma once

// The times of day a city can be shown at.
enum class DayTimeType { Day = 1, Dusk = 2, Dark = 3 };
