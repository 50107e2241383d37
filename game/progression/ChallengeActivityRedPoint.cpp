#include "game/progression/ChallengeActivityRedPoint.h"

#include "game/core/ModelCtr.h"
#include "game/progression/ChallengeActivityModel.h"

bool ChallengeActivityRedPoint::CheckHasRedPoint() {
    auto* model = DataModel::ModelCtr::Instance().GetModel<DataModel::ChallengeActivityModel>(
        DataModel::ModelType::ChallengeActivityModel);
    if (!model) {
        return false;
    }
    return model->HasLastResult() || (!model->IsInCoolDown() && !model->IsBegin());
}
