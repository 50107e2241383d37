#include "game/core/AndroidSaver.h"

#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"

namespace DataModel {

std::filesystem::path AndroidSaver::GetSavePath(ModelType type) {
    auto folder = engine::PersistentData::file("Model");
    if (!engine::PersistentData::exists(folder)) {
        std::string error;
        if (!engine::PersistentData::createFolder(folder, &error)) {
            engine::Log::error("Model folder cannot be created: " + error);
        }
    }
    return folder / (modelTypeName(type) + ".model");
}

void AndroidSaver::SaveData(DataModelBase& model) {
    std::string text = model.BuildCacheData();
    auto path = GetSavePath(model.GetModelType());
    // Written through a temporary file so a crash cannot leave half a model; a failed
    // write is reported here rather than thrown into the frame.
    std::string error;
    if (!engine::PersistentData::writeAllTextAtomic(path, text, &error)) {
        engine::Log::error("SaveData error " + error);
        return;
    }
    model.IsDirty = false;
}

std::string AndroidSaver::LoadCacheData(ModelType type) {
    auto path = GetSavePath(type);
    if (!engine::PersistentData::exists(path)) {
        return "";
    }
    std::string error;
    auto text = engine::PersistentData::readAllText(path, &error);
    if (!text) {
        engine::Log::error("LoadCacheData error " + error);
        return "";
    }
    return *text;
}

} // namespace DataModel
