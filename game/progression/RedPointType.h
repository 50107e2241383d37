#pragma once

// Red-dot sources. Minimal: the source the profile switches.
enum class RedPointType { DailyReward };
