#pragma once

#include <string>
#include <string_view>

// The player's weekly leaderboard record, kept in the profile as JSON text.
class TopRunDataNew {
public:
    // A new record gets a generated player name.
    TopRunDataNew();

    std::string playerName;
    std::string country = "NOTSET";
    int hasGoldMedal = 0;
    int hasSliverMedal = 0;
    int hasBronzeMedal = 0;
    std::string weekstring = "2013_201917_week";

    std::string ToJson() const;
    // Overwrites the fields the text holds; false (and nothing changed) when the text
    // is not a JSON object of the record's fields.
    bool Parse(std::string_view json);
};
