/*
 * Carries SDK results as plain aggregates that only hold data: no record checks its own fields or
 * ties one to another. The macro list at the end gives a group of them JSON conversion in both
 * directions, which ZJson's templates find by argument-dependent lookup. The records left out of
 * that list get no conversion here and are filled field by field in C++.
 */
#pragma once

#include "game/platform_sdk/SdkEnums.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The plain result records of the channel contract. Where the Java side sends one as
// JSON its keys are the field names; a missing key leaves the field at its default.
namespace Zenpa {

struct ProductInfo {
    std::string id, name, desc, price, originalPrice;
    std::vector<std::string> offerTags;
    std::string priceCurrencyCode;
    int type = 0;
};

struct ProductInfoArray {
    std::vector<ProductInfo> Products;
};

struct SubscribeState {
    std::string productId;
    std::int64_t expireTime = 0; // milliseconds since 1970-01-01 UTC
    // The spelling is also the JSON key, so changing it here alone would leave the field false
    // whatever the sender wrote.
    bool expireVaild = false;
};

struct PayResult {
    // Starts false, so an answer without this key counts as a failed payment.
    bool success = false;
    std::string productId, orderId, token, failedCode, failedMsg;
};

struct CrossInfo {
    std::string type, name, package, pic, desc;
    int weight = 0;
    bool isInstall = false;
};

struct RankingInfo {
    std::string rankId, rankCategory, groupId;
    int maxRank = 0;
};

// Has the same fields as RankingInfo but is a distinct type, and only this one has a JSON
// conversion below.
struct RankData {
    std::string rankId, rankCategory, groupId;
    int maxRank = 0;
};

struct RankResponseInfo {
    std::string userId, score, rankId, extra;
};

struct UpScore {
    std::string rankId, rankCategory, groupId;
    int score = 0;
    std::string extra;
};

struct ImRankData {
    int dataType = 0;
    std::string value;
    int priority = 0;
    std::string zoneId, extra;
};

struct ImRankListInfo {
    std::string rankType;
    int dataType = 0;
    std::string relationType, suffix, rankTitle, zoneId;
};

struct GameClubDataByType {
    std::int64_t dataType = 0;
    std::int64_t value = 0;
};

struct ShareTaskDetailInfo {
    std::string uid, ext;
};

struct SubsidyLevelItem {
    int buyQuantity = 0, money = 0, subsidyMoney = 0, subsidyAfterMoney = 0;
};

struct SubsidyInfoResult {
    bool hasSubsidy = false;
    std::vector<SubsidyLevelItem> subsidyItems;
};

struct DeviceInfo {
    // Two separate JSON keys, since names match case-sensitively: filling one leaves the other
    // empty.
    std::string GAID, gaid;
    double availRuntimeMemory = 0;
    std::string systemRuntimeMemory, gameVersion;
    int gameCode = 0;
    std::string gamePackage, gameSHA1, country;
};

struct LoginGooglePlayGameResult {
    // The braces zero the enumeration; without them a fresh record would hold an indeterminate
    // code.
    GooglePlayGameCode code{};
    std::string playerId, playerName, failMsg;
};

struct LoadSnapshotResult {
    GooglePlayGameCode code{};
    std::string failMsg, data;
};

struct SaveSnapshotResult {
    GooglePlayGameCode code{};
    std::string failMsg;
};

struct LeaderboardScoreInfo {
    // Numbers are text here as well, so a bare JSON number for rawScore throws on reading, and an
    // unfilled score is "" rather than 0.
    std::string rank, rawScore, timestampMillis, displayRank, displayScore, scoreHolderDisplayName,
        scoreHolderIconImageUrl;
};

struct CurrentPlayerLeaderboardScoreLoadResult {
    GooglePlayGameCode code{};
    std::string leaderboardId;
    LeaderboardTimeSpan span{};
    LeaderboardCollection leaderboardCollection{};
    LeaderboardScoreInfo info;
    std::string failMsg;
};

struct TopScoresLoadResult {
    GooglePlayGameCode code{};
    std::string leaderboardId;
    LeaderboardTimeSpan span{};
    LeaderboardCollection leaderboardCollection{};
    std::vector<LeaderboardScoreInfo> infos;
    std::string failMsg;
};

struct HttpGetSuccessResult {
    std::string Data;
    // Holds one value per name and compares names case-sensitively, so "ETag" and "etag" would be
    // two entries.
    std::map<std::string, std::string> Header;
    std::int64_t StatusCode = 0;
};

struct HttpPostSuccessResult {
    std::string Data;
    std::map<std::string, std::string> Header;
    // Named differently from StatusCode in the GET result, so code shared by both cannot read one
    // field name.
    std::int64_t StateCode = 0;
};

struct ArchiveKeyInfo {
    std::string key;
    std::int64_t version = 0;
};

struct CloudArchiveGetKeysResult {
    std::vector<ArchiveKeyInfo> KeyVersion;
};

struct CloudArchiveGetDateResult {
    std::string Key;
    std::int64_t Version = 0;
    std::string Content;
};

// A field added to a struct but not listed here still compiles, yet is neither written nor read.
// Reading assigns each listed field: parsing {"name":"x"} into a ProductInfo whose id is "a"
// resets id to "". A key that is present with the wrong kind, null included, throws instead of
// falling back, as a price of 5 instead of "5" would; unknown keys are ignored.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ProductInfo, id, name, desc, price, originalPrice, offerTags,
                                                priceCurrencyCode, type)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ProductInfoArray, Products)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SubscribeState, productId, expireTime, expireVaild)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PayResult, success, productId, orderId, token, failedCode,
                                                failedMsg)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CrossInfo, type, name, package, pic, desc, weight, isInstall)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RankData, rankId, rankCategory, groupId, maxRank)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RankResponseInfo, userId, score, rankId, extra)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UpScore, rankId, rankCategory, groupId, score, extra)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ImRankData, dataType, value, priority, zoneId, extra)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ImRankListInfo, rankType, dataType, relationType, suffix,
                                                rankTitle, zoneId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DeviceInfo, GAID, gaid, availRuntimeMemory,
                                                systemRuntimeMemory, gameVersion, gameCode, gamePackage,
                                                gameSHA1, country)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LeaderboardScoreInfo, rank, rawScore, timestampMillis,
                                                displayRank, displayScore, scoreHolderDisplayName,
                                                scoreHolderIconImageUrl)

} // namespace Zenpa
