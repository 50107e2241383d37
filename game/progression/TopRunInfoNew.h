#pragma once

#include <string>

// What a leaderboard cell shows of a runner beside the entry itself. No leaderboard
// service feeds it, so it keeps its defaults.
struct TopRunInfoNew {
    std::string pictureUrl;
    std::string playerName = "----";
    std::string playerLevel = "1";
    std::string facebookName = "----";
    std::string isVip = "no";
    std::string countryCode = "NotSet";

    void TestTopRun() {}
};
