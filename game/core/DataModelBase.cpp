/*
 * Sets the dirty flag before handing the model to ModelCtr for saving.
 */
#include "game/core/DataModelBase.h"

#include "game/core/ModelCtr.h"

namespace DataModel {

void DataModelBase::SaveData() {
    IsDirty = true;
    ModelCtr::Instance().SaveData(*this);
}

} // namespace DataModel
