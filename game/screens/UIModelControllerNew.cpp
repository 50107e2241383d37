#include "game/screens/UIModelControllerNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/CharactersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterModelSampleFactoryNew.h"
#include "game/run/CharacterModelSampleNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/screens/HelmetModelPreviewFactoryNew.h"

ENGINE_REGISTER_COMPONENT(UIModelControllerNew);

namespace {
engine::Ref<UIModelControllerNew> gInstance;

// The model a character wears: its table row's, or its type's own name without a table.
std::string modelNameOf(CharactersNew::CharacterType type) {
    auto row = CharactersNew::characterData.find(type);
    return row != CharactersNew::characterData.end() ? row->second.modelName
                                                     : std::string(CharactersNew::CharacterTypeName(type));
}

void destroyChildren(engine::GameObject* anchor) {
    if (!anchor) {
        return;
    }
    for (const auto& child : anchor->children()) {
        engine::Engine::current().destroy(*child);
    }
}
} // namespace

void UIModelControllerNew::fields(engine::FieldVisitor& v) {
    v("CharacterAnchor", CharacterAnchor);
    v("GameOverAnchor", GameOverAnchor);
    v("CelebrationPopupAnchor", CelebrationPopupAnchor);
    v("PauseScreenAnchor", PauseScreenAnchor);
    v("ModelPrefab", ModelPrefab);
    v("characterScreenCharaModelLocalPos", characterScreenCharaModelLocalPos);
    v("characterScreenCharacterModelLocalScl", characterScreenCharacterModelLocalScl);
    v("characterScreenCharacterModelLocalRot", characterScreenCharacterModelLocalRot);
    v("TutorialPopupAnchor", TutorialPopupAnchor);
    v("highScoreModelPosition", highScoreModelPosition);
    v("highScoreModelScale", highScoreModelScale);
    v("highScoreModelRotation", highScoreModelRotation);
    v("celebrationCharacterUnlockCharacterModelLocalPos", celebrationCharacterUnlockCharacterModelLocalPos);
    v("celebrationCharacterUnlockCharacterModelLocalScl", celebrationCharacterUnlockCharacterModelLocalScl);
    v("celebrationCharacterUnlockCharacterModelLocalRot", celebrationCharacterUnlockCharacterModelLocalRot);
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

void UIModelControllerNew::ShowMenuCharacterModel(CharactersNew::CharacterType type, int themeIndex) {
    if (_cachedModel && type == _currentCharacterShownModel && themeIndex == _currentCThemeShownIndex) {
        return;
    }
    _currentCharacterShownModel = type;
    _currentCThemeShownIndex = themeIndex;
    _ChangeCharacterModel(type, themeIndex);
}

void UIModelControllerNew::_ChangeCharacterModel(CharactersNew::CharacterType type, int themeIndex) {
    if (!_cachedModel) {
        auto prefab = ModelPrefab.get();
        engine::GameObject* made =
            prefab ? engine::Engine::current().instantiate(*prefab, CharacterAnchor.get()) : nullptr;
        if (!made) {
            engine::Log::error("UIModelControllerNew: no character model template");
            return;
        }
        // The 2D screens place their model in interface units, as they lay out their widgets.
        made->transform().setLocalPosition(characterScreenCharaModelLocalPos);
        made->transform().setLocalScale(characterScreenCharacterModelLocalScl);
        made->transform().setLocalEulerAngles(characterScreenCharacterModelLocalRot);
        _cachedModel = engine::Ref<engine::GameObject>(made);
    }
    CharacterModelSampleFactoryNew::SelectCustom(*_cachedModel, modelNameOf(type), themeIndex);
}

void UIModelControllerNew::ShowCharacterInCelebration(CharactersNew::CharacterType type, int themeIndex) {
    DeactivateCelebrationPopupModels();
    auto prefab = ModelPrefab.get();
    engine::GameObject* made =
        prefab && CelebrationPopupAnchor
            ? engine::Engine::current().instantiate(*prefab, CelebrationPopupAnchor.get())
            : nullptr;
    if (!made) {
        return;
    }
    made->transform().setLocalPosition(celebrationCharacterUnlockCharacterModelLocalPos);
    made->transform().setLocalScale(celebrationCharacterUnlockCharacterModelLocalScl);
    made->transform().setLocalEulerAngles(celebrationCharacterUnlockCharacterModelLocalRot);
    CharacterModelSampleFactoryNew::SelectCustom(*made, modelNameOf(type), themeIndex);
}

void UIModelControllerNew::SelectCharacterForPlay(CharactersNew::CharacterType type, int themeIndex) {
    auto& profile = PlayerInfoNew::Instance();
    profile.currentCharacter(static_cast<int>(type));
    profile.currentThemeIndex(themeIndex);
    GameNew* game = GameNew::Instance();
    CharacterNew* runner = game ? game->Character() : nullptr;
    engine::GameObject* model = runner ? runner->characterModel.get() : nullptr;
    if (auto* look = model ? model->getComponent<CharacterModelNew>() : nullptr) {
        look->ChangeCharacterOfPlayByPlayerInfo();
    }
}

void UIModelControllerNew::SelectThemeForCurrentCharacterModel(int themeIndex) {
    _currentCThemeShownIndex = themeIndex;
    SelectCharacterForPlay(_currentCharacterShownModel, themeIndex);
}

void UIModelControllerNew::ClearModels() {
    _cachedModel = engine::Ref<engine::GameObject>();
    destroyChildren(CharacterAnchor.get());
    destroyChildren(GameOverAnchor.get());
    destroyChildren(CelebrationPopupAnchor.get());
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
    for (engine::GameObject* anchor : {CelebrationPopupAnchor.get(), TutorialPopupAnchor.get()}) {
        if (!anchor) {
            continue;
        }
        for (const auto& child : anchor->children()) {
            // Gone from this frame's picture already; the object itself goes at the frame's end.
            child->setActive(false);
            engine::Engine::current().destroy(*child);
        }
    }
}

void UIModelControllerNew::ActivateHelmetModel() {
    const PlayerInfoNew& profile = PlayerInfoNew::Instance();
    ShowMenuCharacterModel(static_cast<CharactersNew::CharacterType>(profile.currentCharacter()),
                           profile.currentThemeIndex());
}

void UIModelControllerNew::ShowHelmetMenuModel(HelmetsBase::HelmType type, bool updateAnimation) {
    _currentHelmetShown = type;
    auto* factory = HelmetModelPreviewFactoryNew::Instance();
    auto* sample = _cachedModel ? _cachedModel->getComponent<CharacterModelSampleNew>() : nullptr;
    if (!factory || !sample) {
        return;
    }
    factory->ChangeHelmet(type, sample->BoneHelmet(), _cachedModel->getComponent<engine::Animation>(),
                          updateAnimation);
}
