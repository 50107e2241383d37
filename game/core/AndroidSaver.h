#pragma once

#include "game/core/SaveModelBrigerBase.h"

namespace DataModel {

// One plain text file per model: "<persistent data>/Model/<kind>.model".
class AndroidSaver : public SaveModelBrigerBase {
public:
    void SaveData(DataModelBase& model) override;
    std::string LoadCacheData(ModelType type) override;
    std::filesystem::path GetSavePath(ModelType type) override;
};

} // namespace DataModel
