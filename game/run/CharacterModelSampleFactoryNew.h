#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

#include <map>
#include <string>

namespace engine {
class GameObject;
}
class CharacterModelSampleNew;

// Builds the interface's preview copies of the character model, one cached copy per
// model name, each showing the asked body in the asked theme.
class CharacterModelSampleFactoryNew : public engine::Component {
    ENGINE_COMPONENT(CharacterModelSampleFactoryNew)

    engine::TemplateRef characterModelSamplePrefab{"prefabs/characterModel/CharModelPreviewNew"};
    std::map<std::string, engine::Ref<engine::GameObject>> CMPreviews;

    static CharacterModelSampleFactoryNew* Instance();
    static void ResetInstance();

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    engine::GameObject* GetCharacterModelSample(const std::string& name, int version);
    CharacterModelSampleNew* BuildCharacterModelSample(const std::string& name, int version);
    static void SelectCustom(engine::GameObject& preview, const std::string& name, int version);

private:
    engine::GameObject* BuildCharacterSample(const std::string& name, int version);
};
