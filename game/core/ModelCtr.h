#pragma once

#include "engine/core/Component.h"
#include "game/core/DataModelBase.h"
#include "game/core/SaveModelBrigerBase.h"

#include <map>
#include <memory>

namespace DataModel {

// Creates one model of every kind, fills it from its file, hands models out by kind
// and writes the dirty ones when the application pauses or quits.
class ModelCtr : public engine::Component {
    ENGINE_COMPONENT(ModelCtr)

    static ModelCtr& Instance();

    void Init();
    void LoadAllData();
    DataModelBase* RegistModel(ModelType type);
    DataModelBase* GetModel(ModelType type);
    template <class T> T* GetModel(ModelType type) { return dynamic_cast<T*>(GetModel(type)); }
    void SaveData(DataModelBase& model);
    void SaveAllData();

    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override { SaveAllData(); }

    std::map<ModelType, std::unique_ptr<DataModelBase>> dicKey2Model;
    std::unique_ptr<SaveModelBrigerBase> SaveBriger;
};

} // namespace DataModel
