/*
 * Names the next rival and shows how many points are still needed, taking rivals by index from
 * TopRunnerManager. InitFriendScore has to run first to load entry 0; each SetPlayerCurScore call
 * then compares the run's score with the loaded rival. When a lookup fails, the label turns to
 * "You" and the player's own score is shown until InitFriendScore clears the flag.
 */
#include "game/screens/GamingFriendScore.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/UILabel.h"
#include "game/screens/TopRunnerManager.h"

#include <cstdint>
#include <string>

ENGINE_REGISTER_COMPONENT(GamingFriendScore);

void GamingFriendScore::fields(engine::FieldVisitor& v) {
    v("friendName", friendName);
    v("score", score);
}

void GamingFriendScore::InitFriendScore() {
    curFriendIndex = 0;
    bSelfHighestScore = false;
    ChangeNextFriend(0);
}

void GamingFriendScore::ChangeNextFriend(int index) {
    TopRunnerManager::TopRunner runner;
    const TopRunnerManager* manager = TopRunnerManager::Instance();
    if (manager && manager->GetTopRunner(index, runner)) {
        if (friendName) {
            friendName->setText(runner.userName);
        }
        curFriendScore = runner.highestScore;
        return;
    }
    if (friendName) {
        friendName->setText("You");
    }
    bSelfHighestScore = true;
}

void GamingFriendScore::SetPlayerCurScore(int curScore) {
    auto show = [this](std::int64_t value) {
        if (score) {
            score->setText(std::to_string(value));
        }
    };
    if (bSelfHighestScore) {
        show(curScore);
        return;
    }
    // Against a rival at 500, a score of 500 stays and shows 0, while 501 loads the next entry.
    if (curFriendScore < curScore) {
        ++curFriendIndex;
        ChangeNextFriend(curFriendIndex);
    }
    // In 64 bits: a rival's score comes from the scene's data.
    show(bSelfHighestScore ? curScore : static_cast<std::int64_t>(curFriendScore) - curScore);
}
