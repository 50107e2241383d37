// A revive in the shipped run scene reaches the runner itself, not only the screens.
#include "game/run/ReviveNew.h"
#include "run/ShippedRunFixture.h"

namespace {

using ReviveShippedTest = ShippedRunFixture;

TEST_F(ReviveShippedTest, TheRevivedRunnerStopsStumbling) {
    ReviveNew* revive = ReviveNew::Instance();
    ASSERT_NE(revive, nullptr) << "the run scene has its revive";
    runner->SetIsStumbling(true);
    revive->OnRevive.raise();
    EXPECT_FALSE(runner->IsStumbling());
}

} // namespace
