/*
 * Owns the saved data models and moves them between memory and storage. Init starts from an empty
 * set, makes a model of each kind through CoreHooks and feeds it its stored text. GetModel makes a
 * missing one on demand, and a pause writes the set through SaveBriger.
 */
#include "game/core/ModelCtr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/AndroidSaver.h"
#include "game/core/CoreHooks.h"

namespace DataModel {

ENGINE_REGISTER_COMPONENT(ModelCtr);

namespace {

engine::Ref<ModelCtr> gInstance;

} // namespace

ModelCtr& ModelCtr::Instance() {
    if (!gInstance) {
        auto& host = engine::Engine::current().persistentHost("ModelCtr");
        // The persistent host is searched before a component is added, so a lost reference does
        // not lead to a second holder of models.
        auto* existing = host.getComponent<ModelCtr>();
        gInstance = engine::Ref<ModelCtr>(existing ? existing : &host.addComponent<ModelCtr>());
    }
    return *gInstance;
}

void ModelCtr::Init() {
    // Destroys the models of an earlier Init; pointers from GetModel must not be kept across this
    // call.
    dicKey2Model.clear();
    SaveBriger = std::make_unique<AndroidSaver>();
    LoadAllData();
}

void ModelCtr::LoadAllData() {
    auto texts = SaveBriger->LoadAllData();
    for (ModelType type : kAllModelTypes) {
        if (DataModelBase* model = RegistModel(type)) {
            model->FromFile(texts[type]);
        }
    }
}

DataModelBase* ModelCtr::RegistModel(ModelType type) {
    auto model = CoreHooks::MakeModel(type);
    if (!model) {
        engine::Log::error("RegistModel:DataModel." + modelTypeName(type) + " error:no such model class");
        return nullptr;
    }
    model->InitModel(type);
    DataModelBase* raw = model.get();
    dicKey2Model[type] = std::move(model);
    return raw;
}

DataModelBase* ModelCtr::GetModel(ModelType type) {
    auto it = dicKey2Model.find(type);
    if (it != dicKey2Model.end() && it->second) {
        return it->second.get();
    }
    return RegistModel(type);
}

void ModelCtr::SaveData(DataModelBase& model) {
    // A save may come before Init, so the saver is made here when absent.
    if (!SaveBriger) {
        SaveBriger = std::make_unique<AndroidSaver>();
    }
    SaveBriger->SaveData(model);
}

void ModelCtr::SaveAllData() {
    if (SaveBriger) {
        SaveBriger->SaveAllData(dicKey2Model);
    }
}

void ModelCtr::onApplicationPause(bool paused) {
    if (paused) {
        SaveAllData();
    }
}

} // namespace DataModel
