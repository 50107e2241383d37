#include "game/progression/ChallengeActivityRedPoint.h"

#include "engine/core/Engine.h"
#include "game/core/ModelCtr.h"
#include "game/progression/ChallengeActivityModel.h"

bool ChallengeActivityRedPoint::CheckHasRedPoint() {
    // The registry lives on the running engine; without one there is no ladder to show.
    if (!engine::Engine::hasCurrent()) {
        return false;
    }
    auto* model = DataModel::ModelCtr::Instance().GetModel<DataModel::ChallengeActivityModel>(
        DataModel::ModelType::ChallengeActivityModel);
    if (!model) {
        return false;
    }
    return model->HasLastResult() || (!model->IsInCoolDown() && !model->IsBegin());
}
