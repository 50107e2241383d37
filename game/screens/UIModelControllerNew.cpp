#include "game/screens/UIModelControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/core/CharactersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/CharacterModelSampleFactoryNew.h"
#include "game/run/CharacterModelSampleNew.h"

ENGINE_REGISTER_COMPONENT(UIModelControllerNew);

namespace {
engine::Ref<UIModelControllerNew> gInstance;
} // namespace

void UIModelControllerNew::fields(engine::FieldVisitor& v) {
    v("CharacterAnchor", CharacterAnchor);
    v("GameOverAnchor", GameOverAnchor);
    v("CelebrationPopupAnchor", CelebrationPopupAnchor);
    v("PauseScreenAnchor", PauseScreenAnchor);
    v("TutorialPopupAnchor", TutorialPopupAnchor);
    v("highScoreModelPosition", highScoreModelPosition);
    v("highScoreModelScale", highScoreModelScale);
    v("highScoreModelRotation", highScoreModelRotation);
}

void UIModelControllerNew::onDestroy() {
    if (gInstance.get() == this) {
        gInstance = engine::Ref<UIModelControllerNew>();
    }
}

UIModelControllerNew* UIModelControllerNew::Instance() {
    if (!gInstance && engine::Engine::hasCurrent()) {
        gInstance = engine::Ref<UIModelControllerNew>(
            engine::Engine::current().findObjectOfType<UIModelControllerNew>(true));
    }
    return gInstance.get();
}

void UIModelControllerNew::ResetForTests() {
    gInstance = engine::Ref<UIModelControllerNew>();
}

engine::GameObject* UIModelControllerNew::ActivateHighScoreModel() {
    auto* factory = CharacterModelSampleFactoryNew::Instance();
    if (!TutorialPopupAnchor || !factory) {
        return nullptr;
    }
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    const auto row = CharactersNew::characterData.find(
        static_cast<CharactersNew::CharacterType>(profile.currentCharacter()));
    if (row == CharactersNew::characterData.end()) {
        return nullptr;
    }
    CharacterModelSampleNew* sample =
        factory->BuildCharacterModelSample(row->second.modelName, profile.currentThemeIndex());
    if (!sample) {
        return nullptr;
    }
    engine::GameObject& model = sample->gameObject();
    model.setParent(TutorialPopupAnchor.get(), false);
    model.transform().setLocalPosition(highScoreModelPosition);
    model.transform().setLocalScale(highScoreModelScale);
    model.transform().setLocalEulerAngles(highScoreModelRotation);
    // The anchor's layer is the one the interface's scene camera draws.
    model.setLayerRecursively(TutorialPopupAnchor->layer());
    return &model;
}

void UIModelControllerNew::DeactivateCelebrationPopupModels() {
    if (!TutorialPopupAnchor) {
        return;
    }
    for (const auto& child : TutorialPopupAnchor->children()) {
        // Gone from this frame's picture already; the object itself goes at the frame's end.
        child->setActive(false);
        engine::Engine::current().destroy(*child);
    }
}
