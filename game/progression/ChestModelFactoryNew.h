#pragma once

#include "engine/core/Component.h"
#include "engine/core/TemplateRef.h"
#include "game/progression/ChestTypeNew.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Template;
}

// The chest models by kind: the one a shop cell shows and the one the opening shows.
class ChestModelFactoryNew : public engine::Component {
    ENGINE_COMPONENT(ChestModelFactoryNew)
public:
    // Where the factory comes from when the loaded scenes hold none.
    static constexpr const char* kTemplate = "Prefabs/DynamicLoad/ChestModelFactory";

    struct ChestSelection {
        ChestTypeNew chestType = ChestTypeNew::Normal;
        engine::TemplateRef chestPrefabInCell;
        engine::TemplateRef chestPrefabForOpen;
        void fields(engine::FieldVisitor& v) {
            v("chestType", chestType);
            v("chestPrefabInCell", chestPrefabInCell);
            v("chestPrefabForOpen", chestPrefabForOpen);
        }
    };

    // The scene's factory, or one made from its template; null without an engine.
    static ChestModelFactoryNew* Instance();

    void fields(engine::FieldVisitor& v) override { v("chestSelections", chestSelections); }
    void awake() override;
    void onDestroy() override;

    // The template for the kind, or null.
    std::shared_ptr<const engine::Template> GetChestInCell(ChestTypeNew kind) const;
    std::shared_ptr<const engine::Template> GetChestForOpen(ChestTypeNew kind) const;

    std::vector<ChestSelection> chestSelections;

private:
    std::map<ChestTypeNew, engine::TemplateRef> inCell_, forOpen_;
    inline static ChestModelFactoryNew* current_ = nullptr;
};
