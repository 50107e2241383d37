/*
 * Checks the text form of celebration rewards: a comma-separated record written by ToString and
 * read by PopulateFromString, and a list of such records joined by semicolons. Reading has two
 * outcomes that must stay apart. Text with too few fields counts as success but gives a default
 * record; a field that cannot be read gives failure and keeps what came before it. Most checks
 * compare rewards through their text, so one comparison covers all the written fields.
 */
#include "game/core/CelebrationRewardNew.h"

#include "game/core/TableEnumNames.h"
#include "profile/ProfileFixture.h"

#include <gtest/gtest.h>

namespace {

// Each field set here differs from its default, so one lost in writing or reading shows up in a
// comparison. The Uid exceeds 32 bits and the score is negative.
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

// The pieces are origin, type, amount, character, theme, helmet, the word helmPower, power-up,
// Uid, rank and score. helmPower reads the same in both records.
TEST(CelebrationRewardNewTest, TextFormHasElevenPiecesEachFollowedByAComma) {
    EXPECT_EQ(sampleReward().ToString(),
              "ChestNew,powerup,3,FrogMan,2,star,helmPower,headstart2000,638000000000123456,4,-7,");
    CelebrationRewardNew fresh;
    EXPECT_EQ(fresh.ToString(), "Notset,_notset,0,WoodMan,0,normal,helmPower,_notset,0,1,0,");
}

TEST(CelebrationRewardNewTest, ReadsItsOwnTextBack) {
    CelebrationRewardNew read;
    ASSERT_TRUE(read.PopulateFromString(sampleReward().ToString()));
    EXPECT_EQ(read.ToString(), sampleReward().ToString());
    // The seventh piece is skipped on reading, so another word is accepted there. The comma after
    // the last piece may be absent.
    ASSERT_TRUE(read.PopulateFromString("ChestNew,coins,5,WoodMan,0,normal,IGNORED,gem,9,1,0"));
    EXPECT_EQ(read.amount, 5);
    EXPECT_EQ(read.Uid, 9);
}

TEST(CelebrationRewardNewTest, ShortTextLeavesTheResetRecord) {
    CelebrationRewardNew read = sampleReward();
    // Three fields are too few, so not even the readable origin is taken over, and the sample
    // values held before are gone.
    EXPECT_TRUE(read.PopulateFromString("ChestNew,coins,5"));
    EXPECT_EQ(read.rank, 1);
    EXPECT_EQ(read.helmType, HelmetsBase::HelmType::normal);
    EXPECT_EQ(read.CelebrationRewardOriginNew, CelebrationRewardOriginNew::Notset);
}

// Origin, type and helmet are tried in every combination. They are written by name, so a name
// absent from the table or shared by two members would break the trip. Characters follow in a loop
// of their own.
TEST(CelebrationRewardNewTest, EveryEnumeratorAndNegativesRoundTrip) {
    CelebrationRewardNew r = sampleReward();
    r.amount = -3;
    r.characterThemeIndex = -1;
    r.Uid = -9;
    for (const auto& o : EnumNames<CelebrationRewardOriginNew>::members) {
        for (const auto& t : EnumNames<CelebrationRewardTypeNew>::members) {
            for (const auto& h : EnumNames<HelmetsBase::HelmType>::members) {
                r.CelebrationRewardOriginNew = o.value;
                r.rewardType = t.value;
                r.helmType = h.value;
                CelebrationRewardNew back;
                ASSERT_TRUE(back.PopulateFromString(r.ToString()));
                ASSERT_EQ(back.ToString(), r.ToString());
            }
        }
    }
    for (const auto& c : EnumNames<CharactersNew::CharacterType>::members) {
        r.characterType = c.value;
        CelebrationRewardNew back;
        ASSERT_TRUE(back.PopulateFromString(r.ToString()));
        EXPECT_EQ(back.characterType, c.value);
    }
}

TEST(CelebrationRewardNewTest, TextCases) {
    CelebrationRewardNew r;
    ASSERT_TRUE(r.PopulateFromString("HelmetUnlock,specialHelm,0,WoodMan,0,star,helmPower,_notset,0,1,0,"));
    EXPECT_EQ(r.CelebrationRewardOriginNew, CelebrationRewardOriginNew::HelmetUnlock);
    EXPECT_EQ(r.rewardType, CelebrationRewardTypeNew::specialHelm);
    EXPECT_EQ(r.helmType, HelmetsBase::HelmType::star);

    // Digits stand for an enumerator's value, so 4 is HelmetUnlock. The Uid is 2 to the power 32,
    // one more than 32 bits can hold.
    ASSERT_TRUE(r.PopulateFromString("4,7,0,0,0,7,x,0,4294967296,1,0"));
    EXPECT_EQ(r.CelebrationRewardOriginNew, CelebrationRewardOriginNew::HelmetUnlock)
        << "a decimal enumerator";
    EXPECT_EQ(r.Uid, 4294967296) << "identities beyond 32 bits are kept";

    // One field short of eleven still returns true: the record is reset and not reported as
    // damaged.
    ASSERT_TRUE(r.PopulateFromString("ChestNew,coins,5,WoodMan,0,normal,helmPower,_notset,0,1"));
    EXPECT_EQ(r.CelebrationRewardOriginNew, CelebrationRewardOriginNew::Notset)
        << "ten fields give the defaults";
    EXPECT_EQ(r.helmType, HelmetsBase::HelmType::normal);
    EXPECT_EQ(r.rank, 1);

    EXPECT_FALSE(r.PopulateFromString("helmetunlock,specialHelm,0,WoodMan,0,star,helmPower,_notset,0,1,0,"))
        << "names match in their own letter case";
    // 99999999999 does not fit a 32-bit amount, and overflow counts as an unreadable field.
    EXPECT_FALSE(
        r.PopulateFromString("ChestNew,coins,99999999999,WoodMan,0,normal,helmPower,_notset,0,1,0,"));

    // Find goes by the Uid: same is otherwise a fresh record, while r still holds ChestNew and
    // coins from the failed read.
    CelebrationRewardNew same;
    same.Uid = r.Uid = 77;
    EXPECT_TRUE(r.Find(same));
    same.Uid = 78;
    EXPECT_FALSE(r.Find(same));
}

class CelebrationRewardProfileTest : public ProfileFixture {};

// A damaged record is left out when the profile loads; the other rewards stay queued.
TEST_F(CelebrationRewardProfileTest, AnUnreadableRecordLosesNoOtherReward) {
    auto& profile = PlayerInfoNew::Instance();
    profile.AddPendingReward(sampleReward());
    CelebrationRewardNew read;
    EXPECT_FALSE(read.PopulateFromString("ChestNew,coins,x,WoodMan,0,normal,helmPower,gem,9,1,0"));
    EXPECT_EQ(read.CelebrationRewardOriginNew, CelebrationRewardOriginNew::ChestNew);
    EXPECT_EQ(read.rewardType, CelebrationRewardTypeNew::coins);
    EXPECT_EQ(read.amount, 0) << "fields from the damaged one on keep their defaults";
    EXPECT_EQ(profile.pendingRewards().size(), 1u) << "reading a record touches no queue";

    // Three records joined by semicolons. The middle one fails on its lower-case chestnew, and the
    // third must still follow the first.
    auto loaded = PlayerInfoNew::GetRewardsFromString(
        sampleReward().ToString() + ";chestnew,coins,1,WoodMan,0,normal,helmPower,gem,9,1,0;" +
        "NewHighScore,highscore,0,WoodMan,0,normal,helmPower,_notset,5,1,0,");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].CelebrationRewardOriginNew, CelebrationRewardOriginNew::NewHighScore);
}

} // namespace
