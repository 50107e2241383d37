#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

class GamingTaskItem;

// The in-run mission list: shortly after a run starts the three missions slide in, stay
// two seconds and slide out again, and the list hides itself.
class GamingTaskList : public engine::Component {
    ENGINE_COMPONENT(GamingTaskList)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void ShowTaskList();
    void RefreshContents(bool bCanShowTask);

    std::vector<engine::Ref<GamingTaskItem>> lstItem;
    // Set in the in-run display's template: the list shows itself when each run starts.
    bool showOnRunStart = false;

private:
    engine::Routine showRoutine();
    engine::Routine playRoutine();
    engine::Routine exitRoutine();

    engine::Subscription runStarted_;
    engine::RoutineId playing_ = 0;
    // The rows were on screen when the display was hidden (a pause): they leave when it
    // is shown again rather than stay for the rest of the run.
    bool interrupted_ = false;
};
