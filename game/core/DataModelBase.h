#pragma once

#include "game/core/ModelType.h"

#include <string>

namespace DataModel {

// A self-contained piece of saved state with its own text file beside the profile.
class DataModelBase {
public:
    virtual ~DataModelBase() = default;

    virtual void InitModel(ModelType type) { modelType_ = type; }
    // The model's state as one text (the whole file).
    virtual std::string BuildCacheData() = 0;
    // Fills the state from the file's text ("" when there is no file).
    virtual void FromFile(const std::string& text) = 0;

    ModelType GetModelType() const { return modelType_; }
    bool IsDirty = false;
    // Where the model's static data lives: "json/model/<kind>".
    std::string GetTextAssetPath() const { return "json/model/" + modelTypeName(modelType_); }
    // Marks the model dirty and writes it through the registry's bridge at once.
    void SaveData();

private:
    ModelType modelType_ = ModelType::ChallengeActivityModel;
};

} // namespace DataModel
