/*
 * Creates, places and removes the character models that menu screens and popups show. The calls
 * that show a model choose a character, theme and ModelScreen and mostly go through
 * _ActivateModel, which instantiates ModelPrefab under an anchor, places and dresses it, and lets
 * finishModel start what the screen needs. _cachedModel holds the model of a menu or trial-role
 * screen so that it can be changed in place. isShownInCelebrate, set just before a celebration's
 * call, keeps that model from being cleared. DeactivateCelebrationPopupModels ends a celebration,
 * and ClearModels empties the screen anchors.
 */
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
#include "game/run/CharacterModelSampleNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/screens/HelmetModelPreviewFactoryNew.h"
#include "game/ui_framework/UIPosScalesAndKivoAtlasNew.h"

#include <array>

ENGINE_REGISTER_COMPONENT(UIModelControllerNew);

namespace {
using ModelScreen = UIModelControllerNew::ModelScreen;

engine::Ref<UIModelControllerNew> gInstance;

// The high-score model stands here whatever the table says, beside the popup's star.
constexpr glm::vec3 kHighScoreModelPosition{20, -100, 0};
// With three poses, one full round takes 7.5 seconds.
constexpr float kUnlockPoseSeconds = 2.5f;

// The model stands at position + offset, summed in UpdateCelebrationRotation. The first character
// pose gives (-5, -110, 0) + (0, 0, 180) = (-5, -110, 180).
struct Pose {
    glm::vec3 rotation, position, offset;
};
// The three poses a celebrated character and a celebrated board turn through.
constexpr std::array<Pose, 3> kCharacterUnlockPoses{{
    {{0, 130, 0}, {-5, -110, 0}, {0, 0, 180}},
    {{0, 180, 0}, {-5, -110, 0}, {0, 0, 200}},
    {{0, 240, 0}, {-5, -110, 0}, {5, 0, 200}},
}};
constexpr std::array<Pose, 3> kHelmUnlockPoses{{
    {{27, 205, 16}, {0, -100, 0}, {45, 100, 130}},
    {{350, 90, 350}, {0, -100, 0}, {0, 90, 170}},
    {{10, 210, 0}, {0, -100, 0}, {0, 100, 120}},
}};
constexpr Pose kHighScoreBoardPose{{5, 210, 0}, {0, -100, 0}, {0, 90, 100}};

// The model a character wears: its table row's, or its type's own name without a table.
std::string modelNameOf(CharactersNew::CharacterType type) {
    auto row = CharactersNew::characterData.find(type);
    return row != CharactersNew::characterData.end() ? row->second.modelName
                                                     : std::string(CharactersNew::CharacterTypeName(type));
}

// A null anchor is skipped, so callers can pass anchors that the scene leaves unset.
void destroyChildren(engine::GameObject* anchor) {
    if (!anchor) {
        return;
    }
    for (const auto& child : anchor->children()) {
        // Gone from this frame's picture already; the object itself goes at the frame's end.
        child->setActive(false);
        engine::Engine::current().destroy(*child);
    }
}

// Null passes through, so one test of the result covers both a missing model and a missing
// component.
CharacterModelNew* lookOf(engine::GameObject* model) {
    return model ? model->getComponent<CharacterModelNew>() : nullptr;
}

// For these screens _ActivateModel still clears a cached model and records the screen, but returns
// null without instantiating anything.
bool makesNoModel(ModelScreen screen) {
    switch (screen) {
    case ModelScreen::GameOver:
    case ModelScreen::TrialHelmetPopup:
    case ModelScreen::Popup:
    case ModelScreen::DuelResultPopup:
    case ModelScreen::CelebrationTopRun:
        return true;
    default:
        return false;
    }
}

// Celebration models are left out on purpose of the cache: if one were held there,
// _ChangeCharacterModel would restyle the popup's model in place of the menu's.
bool isCachedScreen(ModelScreen screen) {
    return screen == ModelScreen::CharacterNew || screen == ModelScreen::TrialRolePopup ||
           screen == ModelScreen::Helms;
}

const PlayerInfoNew& profile() {
    return PlayerInfoNew::Instance();
}

CharactersNew::CharacterType profileCharacter() {
    return static_cast<CharactersNew::CharacterType>(profile().currentCharacter());
}
} // namespace

void UIModelControllerNew::fields(engine::FieldVisitor& v) {
    v("CharacterAnchor", CharacterAnchor);
    v("GameOverAnchor", GameOverAnchor);
    v("isAnimationPlaying", isAnimationPlaying);
    v("CelebrationPopupAnchor", CelebrationPopupAnchor);
    v("highScoreClips", highScoreClips);
    v("TutorialPopupAnchor", TutorialPopupAnchor);
    v("PauseScreenAnchor", PauseScreenAnchor);
    v("ModelPrefab", ModelPrefab);
}

void UIModelControllerNew::awake() {
    // Loaded once with the scene, so the first screen that asks for a model does not wait.
    ModelPrefab.get();
}

void UIModelControllerNew::onDestroy() {
    if (gInstance.get() == this) {
        gInstance = engine::Ref<UIModelControllerNew>();
    }
}

UIModelControllerNew* UIModelControllerNew::Instance() {
    // The scene is searched at the first call and again once the held instance is gone. With no
    // engine running the result is null, which callers have to expect.
    if (!gInstance && engine::Engine::hasCurrent()) {
        gInstance = engine::Ref<UIModelControllerNew>(
            engine::Engine::current().findObjectOfType<UIModelControllerNew>(true));
    }
    return gInstance.get();
}

void UIModelControllerNew::ResetForTests() {
    gInstance = engine::Ref<UIModelControllerNew>();
}

// Only the character and helmet screens use CharacterAnchor. The trial-role and celebration models
// hang under TutorialPopupAnchor, so emptying that one leaves the menu's model alone.
engine::GameObject* UIModelControllerNew::anchorOf(ModelScreen screen) const {
    return screen == ModelScreen::CharacterNew || screen == ModelScreen::Helms ? CharacterAnchor.get()
                                                                               : TutorialPopupAnchor.get();
}

// Each row names members of the table by pointer, and the values are read from the table at every
// call. A screen without a row keeps the placement the template came with.
void UIModelControllerNew::placeFromTable(engine::GameObject& model, ModelScreen screen) const {
    using Table = UIPosScalesAndKivoAtlasNew;
    using Field = glm::vec3 Table::*;
    struct Placement {
        ModelScreen screen;
        Field position, scale, rotation; // no position: the high score's fixed place
    };
    static constexpr Placement kPlacements[] = {
        {ModelScreen::CharacterNew, &Table::characterScreenCharaModelLocalPos,
         &Table::characterScreenCharacterModelLocalScl, &Table::characterScreenCharacterModelLocalRot},
        {ModelScreen::TrialRolePopup, &Table::tryCharacterModelLocalPos, &Table::tryCharacterModelLocalScl,
         &Table::tryCharacterModelLocalRot},
        {ModelScreen::Helms, &Table::helmetScreenCharacterModelLocalPos,
         &Table::helmetScreenCharacterModelLocalScl, &Table::helmetScreenCharacterModelLocalRot},
        {ModelScreen::CelebrationCharacterUnlock, &Table::celebrationCharacterUnlockCharacterModelLocalPos,
         &Table::celebrationCharacterUnlockCharacterModelLocalScl,
         &Table::celebrationCharacterUnlockCharacterModelLocalRot},
        {ModelScreen::CelebrationHelmUnlock, &Table::celebrationHelmUnlockCharacterModelLocalPos,
         &Table::celebrationHelmUnlockCharacterModelLocalScl,
         &Table::celebrationHelmUnlockCharacterModelLocalRot},
        {ModelScreen::CelebrationHighScore, nullptr, &Table::celebrationHighScoreCharacterModelLocalScl,
         &Table::celebrationHighScoreCharacterModelLocalRot},
    };
    const Table& table = Table::Instance();
    for (const Placement& row : kPlacements) {
        if (row.screen != screen) {
            continue;
        }
        // The 2D screens place their model in interface units, as they lay out their widgets.
        model.transform().setLocalPosition(row.position ? table.*row.position : kHighScoreModelPosition);
        model.transform().setLocalScale(table.*row.scale);
        model.transform().setLocalEulerAngles(table.*row.rotation);
        return;
    }
}

engine::GameObject* UIModelControllerNew::_ActivateModel(CharactersNew::CharacterType type, int themeIndex,
                                                         ModelScreen screen) {
    // A cached model is cleared unless a celebration asked to keep it. The flag serves for one
    // call: with a menu model cached, a celebration's call leaves it standing and resets the flag,
    // and the next ordinary call clears the anchors. With nothing cached, nothing is cleared and
    // the flag is reset as well.
    if (_cachedModel && !isShownInCelebrate) {
        ClearModels();
    } else {
        isShownInCelebrate = false;
    }
    const std::string modelName = modelNameOf(type);
    // Recorded before the early returns and before finishModel, whose pose routine reads it.
    _currentActivatedScreenModel = screen;
    engine::GameObject* anchor = anchorOf(screen);
    auto prefab = ModelPrefab.get();
    if (makesNoModel(screen)) {
        return nullptr;
    }
    if (!anchor || !prefab) {
        engine::Log::error("UIModelControllerNew: no anchor or character model template");
        return nullptr;
    }
    engine::GameObject* model = engine::Engine::current().instantiate(*prefab, anchor);
    if (!model) {
        return nullptr;
    }
    placeFromTable(*model, screen);
    // The model takes its anchor's layer through all its children, so that they are drawn together
    // with the screen it belongs to.
    model->setLayerRecursively(anchor->layer());
    // A template without this component still gives a placed model; it is just not dressed.
    if (CharacterModelNew* look = lookOf(model)) {
        look->ChangeCharacterModel(modelName, themeIndex);
        look->HideAllPowerups();
    }
    finishModel(*model, screen);
    if (isCachedScreen(screen)) {
        _cachedModel = engine::Ref<engine::GameObject>(model);
    }
    return model;
}

// Runs after the model has been placed and dressed. Besides starting animations it sets
// _isCelebrationCharacterScreen, by which AnimateUnlockBackground picks its set of poses.
void UIModelControllerNew::finishModel(engine::GameObject& model, ModelScreen screen) {
    CharacterModelNew* look = lookOf(&model);
    switch (screen) {
    case ModelScreen::CharacterNew:
    case ModelScreen::TrialRolePopup:
        if (look) {
            look->StartIdleAnimations();
        }
        break;
    case ModelScreen::CelebrationCharacterUnlock:
        if (look) {
            look->StartIdleAnimations();
        }
        _isCelebrationCharacterScreen = true;
        break;
    case ModelScreen::CelebrationHelmUnlock:
        if (auto* factory = HelmetModelPreviewFactoryNew::Instance(); factory && look) {
            auto* sample = model.getComponent<CharacterModelSampleNew>();
            // The board's mount comes from CharacterModelSampleNew when the model has one,
            // otherwise from CharacterModelNew's helmet root.
            factory->ChangeHelmet(_currentCelebrateHelmType,
                                  sample ? sample->BoneHelmet() : look->GetHelmetRoot(), look->GetAnimation(),
                                  true);
        }
        // The board came with its own layer; the whole model is drawn with the popup.
        if (TutorialPopupAnchor) {
            model.setLayerRecursively(TutorialPopupAnchor->layer());
        }
        _isCelebrationCharacterScreen = false;
        // The old loop must stop before its handle is overwritten; otherwise it would go on with
        // nothing left to stop it by.
        if (_unlockBackgroundRoutine) {
            stopRoutine(_unlockBackgroundRoutine);
        }
        _unlockBackgroundRoutine =
            startRoutine(AnimateUnlockBackground(engine::Ref<engine::GameObject>(&model)));
        break;
    case ModelScreen::CelebrationHighScore:
        if (look) {
            look->StartHighScoreAnimations();
        }
        _isCelebrationCharacterScreen = false;
        break;
    default:
        break;
    }
}

void UIModelControllerNew::ShowMenuCharacterModel(CharactersNew::CharacterType type, int themeIndex) {
    // The same look is skipped only while a model is cached. After ClearModels the recorded type
    // and theme may still match, yet the model has to be built again.
    if (_cachedModel && type == _currentCharacterShownModel && themeIndex == _currentCThemeShownIndex) {
        return;
    }
    _currentCharacterShownModel = type;
    _currentCThemeShownIndex = themeIndex;
    _ChangeCharacterModel(type, themeIndex);
}

// Builds the model when none is cached; otherwise redresses the cached one, which keeps its place
// and layer and avoids a destroy and a new instance.
void UIModelControllerNew::_ChangeCharacterModel(CharactersNew::CharacterType type, int themeIndex) {
    if (!_cachedModel) {
        _ActivateModel(type, themeIndex, ModelScreen::CharacterNew);
        return;
    }
    if (CharacterModelNew* look = lookOf(_cachedModel.get())) {
        look->ChangeCharacterModel(modelNameOf(type), themeIndex);
        look->HideAllPowerups();
        look->StartIdleAnimations();
    }
}

engine::GameObject* UIModelControllerNew::ShowCharacterInCelebration(CharactersNew::CharacterType type,
                                                                     int themeIndex, ModelScreen screen) {
    // Must be set before the call, as _ActivateModel reads and resets it.
    isShownInCelebrate = true;
    return _ActivateModel(type, themeIndex, screen);
}

engine::GameObject* UIModelControllerNew::ActivateCelebrationHelmWithStripes(HelmetsBase::HelmType type,
                                                                             ModelScreen screen) {
    isShownInCelebrate = true;
    // Stored first because finishModel reads it to put the board on the model.
    _currentCelebrateHelmType = type;
    // The high score shows the character in the profile; the other screens show the one last
    // recorded as shown, which may be one the player is just browsing.
    const auto character =
        screen == ModelScreen::CelebrationHighScore ? profileCharacter() : _currentCharacterShownModel;
    return _ActivateModel(character, profile().currentThemeIndex(), screen);
}

void UIModelControllerNew::ActivateTrailRoleModel(CharactersNew::CharacterType type, int themeIndex) {
    _currentCharacterShownModel = type;
    _currentCThemeShownIndex = themeIndex;
    _ActivateModel(type, themeIndex, ModelScreen::TrialRolePopup);
}

void UIModelControllerNew::ActivateTrailHelmetModel(HelmetsBase::HelmType type) {
    _currentCharacterShownModel = profileCharacter();
    _currentCThemeShownIndex = profile().currentThemeIndex();
    _currentTryHelmType = type;
    // This screen is among those that make no model, so the call records the look and clears a
    // cached model, and nothing new appears.
    _ActivateModel(_currentCharacterShownModel, _currentCThemeShownIndex, ModelScreen::TrialHelmetPopup);
}

// Unlike the two celebration calls above, this does not set isShownInCelebrate, so a cached menu
// model is cleared first unless the flag is still set.
engine::GameObject* UIModelControllerNew::ActivateHighScoreModel() {
    return _ActivateModel(profileCharacter(), profile().currentThemeIndex(),
                          ModelScreen::CelebrationHighScore);
}

void UIModelControllerNew::SelectCharacterForPlay(CharactersNew::CharacterType type, int themeIndex) {
    auto& player = PlayerInfoNew::Instance();
    // The profile is written first, since ChangeCharacterOfPlayByPlayerInfo is handed neither the
    // character nor the theme.
    player.currentCharacter(static_cast<int>(type));
    player.currentThemeIndex(themeIndex);
    GameNew* game = GameNew::Instance();
    CharacterNew* runner = game ? game->Character() : nullptr;
    // Without a game, a runner or its model, the choice is still kept in the profile and just no
    // model changes.
    if (CharacterModelNew* look = lookOf(runner ? runner->characterModel.get() : nullptr)) {
        look->ChangeCharacterOfPlayByPlayerInfo();
        look->StartIdleAnimations();
    }
}

// Applies the theme to the character last recorded as shown, which also becomes the profile's
// character.
void UIModelControllerNew::SelectThemeForCurrentCharacterModel(int themeIndex) {
    _currentCThemeShownIndex = themeIndex;
    SelectCharacterForPlay(_currentCharacterShownModel, themeIndex);
}

void UIModelControllerNew::SelectCurrentHelmShown(HelmetsBase::HelmType type) {
    PlayerInfoNew::Instance().currentHelmet(type);
}

void UIModelControllerNew::ClearModels() {
    // The reference is dropped first, because the destroyed objects last until the frame's end and
    // must not be taken for a usable cached model meanwhile.
    _cachedModel = engine::Ref<engine::GameObject>();
    destroyChildren(CharacterAnchor.get());
    destroyChildren(GameOverAnchor.get());
    destroyChildren(TutorialPopupAnchor.get());
    destroyChildren(CelebrationPopupAnchor.get());
}

void UIModelControllerNew::ClearTutorialPopup() {
    destroyChildren(TutorialPopupAnchor.get());
}

void UIModelControllerNew::DeactivateCelebrationPopupModels() {
    // The pose loop has no end of its own and is stopped here; handle 0 then stands for none
    // running.
    if (_unlockBackgroundRoutine) {
        stopRoutine(_unlockBackgroundRoutine);
        _unlockBackgroundRoutine = 0;
    }
    isAnimationPlaying = false;
    isShownInCelebrate = false;
    destroyChildren(TutorialPopupAnchor.get());
}

void UIModelControllerNew::ActivateTutorialPopup(bool active) {
    if (!TutorialPopupAnchor) {
        return;
    }
    TutorialPopupAnchor->setActive(active);
    // The flag is inverted: hiding the popup pauses its models' idle animations, and showing it
    // starts them again.
    _PauseAnimations(!active, *TutorialPopupAnchor);
}

void UIModelControllerNew::_PauseAnimations(bool pause, engine::GameObject& object) {
    // Goes through the whole subtree, as a model may sit at any depth below the object.
    for (const auto& child : object.children()) {
        _PauseAnimations(pause, *child);
    }
    if (CharacterModelNew* look = object.getComponent<CharacterModelNew>()) {
        if (pause) {
            look->StopIdleAnimations();
        } else {
            look->StartIdleAnimations();
        }
    }
}

void UIModelControllerNew::UpdateCelebrationRotation(engine::GameObject* model, const glm::vec3& rotation,
                                                     const glm::vec3& position, const glm::vec3& offset) {
    // The pose loop holds only a Ref and may come round after its model is gone, so null is
    // accepted.
    if (!model) {
        return;
    }
    model->transform().setLocalEulerAngles(rotation);
    model->transform().setLocalPosition(position + offset);
}

engine::Routine UIModelControllerNew::AnimateUnlockBackground(engine::Ref<engine::GameObject> model) {
    int step = 0;
    // The high score takes one fixed pose and the routine ends; other screens enter the loop
    // below.
    if (_currentActivatedScreenModel == ModelScreen::CelebrationHighScore) {
        UpdateCelebrationRotation(model.get(), kHighScoreBoardPose.rotation, kHighScoreBoardPose.position,
                                  kHighScoreBoardPose.offset);
        co_return;
    }
    for (;;) {
        // The set is chosen anew at each turn, so a change of the flag shows at the next pose.
        // Steps 0, 1, 2, 3 use poses 0, 1, 2, 0.
        const auto& poses = _isCelebrationCharacterScreen ? kCharacterUnlockPoses : kHelmUnlockPoses;
        const Pose& pose = poses[static_cast<std::size_t>(step % 3)];
        UpdateCelebrationRotation(model.get(), pose.rotation, pose.position, pose.offset);
        ++step;
        co_await engine::seconds(kUnlockPoseSeconds);
    }
}

// Caches a model of the profile's character for the helmet screen. It has to come before
// ShowHelmetMenuModel, which puts boards on the cached model.
void UIModelControllerNew::ActivateHelmetModel() {
    _currentCharacterShownModel = profileCharacter();
    _currentCThemeShownIndex = profile().currentThemeIndex();
    _ActivateModel(_currentCharacterShownModel, _currentCThemeShownIndex, ModelScreen::Helms);
}

void UIModelControllerNew::ShowHelmetMenuModel(HelmetsBase::HelmType type, bool updateAnimation) {
    _currentHelmetShown = type;
    auto* factory = HelmetModelPreviewFactoryNew::Instance();
    auto* sample = _cachedModel ? _cachedModel->getComponent<CharacterModelSampleNew>() : nullptr;
    // The sample is null when no model is cached, so this test also guards the use of _cachedModel
    // below. The type has been recorded by then even if no board can be shown.
    if (!factory || !sample) {
        return;
    }
    factory->ChangeHelmet(type, sample->BoneHelmet(), _cachedModel->getComponent<engine::Animation>(),
                          updateAnimation);
}
