#pragma once

// What one online-time reward pays.
enum class OnlineRewardTypeNew { Coins = 0, Keys = 1, HeadSprint = 2, ScoreBooster = 3, Notset = 4 };
