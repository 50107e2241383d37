#include "game/core/CelebrationRewardNew.h"

#include "profile/ProfileFixture.h"

#include <gtest/gtest.h>

namespace {

CelebrationRewardNew sampleReward() {
    CelebrationRewardNew r;
    r.CelebrationRewardOriginNew = CelebrationRewardOriginNew::ChestNew;
    r.rewardType = CelebrationRewardTypeNew::powerup;
    r.amount = 3;
    r.characterType = CharactersNew::CharacterType::FrogMan;
    r.characterThemeIndex = 2;
    r.helmType = HelmetsBase::HelmType::star;
    r.powerupType = PropTypeNew::headstart2000;
    r.Uid = 638000000000123456;
    r.rank = 4;
    r.score = -7;
    return r;
}

TEST(CelebrationRewardNewTest, TextFormHasElevenPiecesEachFollowedByAComma) {
    EXPECT_EQ(sampleReward().ToString(),
              "ChestNew,powerup,3,FrogMan,2,star,helmPower,headstart2000,638000000000123456,4,-7,");
    CelebrationRewardNew fresh;
    EXPECT_EQ(fresh.ToString(), "Notset,_notset,0,WoodMan,0,notset,helmPower,_notset,0,1,0,");
}

TEST(CelebrationRewardNewTest, ReadsItsOwnTextBack) {
    CelebrationRewardNew read;
    ASSERT_TRUE(read.PopulateFromString(sampleReward().ToString()));
    EXPECT_EQ(read.ToString(), sampleReward().ToString());
    ASSERT_TRUE(read.PopulateFromString("ChestNew,coins,5,WoodMan,0,normal,IGNORED,gem,9,1,0"));
    EXPECT_EQ(read.amount, 5);
    EXPECT_EQ(read.Uid, 9);
}

TEST(CelebrationRewardNewTest, ShortTextLeavesTheResetRecord) {
    CelebrationRewardNew read = sampleReward();
    EXPECT_TRUE(read.PopulateFromString("ChestNew,coins,5"));
    EXPECT_EQ(read.rank, 1);
    EXPECT_EQ(read.helmType, HelmetsBase::HelmType::normal);
    EXPECT_EQ(read.CelebrationRewardOriginNew, CelebrationRewardOriginNew::Notset);
}

class CelebrationRewardProfileTest : public ProfileFixture {};

TEST_F(CelebrationRewardProfileTest, AnUnreadablePieceEmptiesThePublishedQueueAndSaves) {
    auto& profile = PlayerInfoNew::Instance();
    profile.AddPendingReward(sampleReward());
    profile.Save();
    profile.AddPendingReward([] {
        auto r = sampleReward();
        r.Uid = 2;
        return r;
    }());
    CelebrationRewardNew read;
    EXPECT_FALSE(read.PopulateFromString("ChestNew,coins,x,WoodMan,0,normal,helmPower,gem,9,1,0"));
    EXPECT_EQ(read.CelebrationRewardOriginNew, CelebrationRewardOriginNew::ChestNew);
    EXPECT_EQ(read.rewardType, CelebrationRewardTypeNew::coins);
    EXPECT_TRUE(profile.pendingRewards().empty());
    EXPECT_FALSE(profile.IsDirty());
    EXPECT_FALSE(read.PopulateFromString("chestnew,coins,1,WoodMan,0,normal,helmPower,gem,9,1,0"))
        << "member names match exactly";
}

} // namespace
