#pragma once

// The red-dot sources of the menu buttons.
enum class RedPointType { Task = 0, Character = 1, PropUpgrage = 2, DailyReward = 3, ChallengeActivity = 4 };
