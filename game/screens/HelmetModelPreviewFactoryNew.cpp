/*
 * Turns two lists filled in on the component into lookup maps, then answers from them for the
 * menus and for the run. Waking builds the maps first, because the board handed to the run is
 * looked up in them by the kind the player's profile names. After that, equipping writes the
 * profile and repeats the hand-over, while the menu calls build models from the presentation data
 * found by model name. A file-level reference lets static calls reach the component, and the run's
 * character reaches it through a callback that lives until the component is destroyed.
 */
#include "game/screens/HelmetModelPreviewFactoryNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "game/core/LayersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/track/HelmetManagerNew.h"
#include "game/track/HelmetNew.h"

ENGINE_REGISTER_COMPONENT(HelmetModelPreviewFactoryNew);

namespace {
engine::Ref<HelmetModelPreviewFactoryNew> gInstance;

// The scroll turns every board half round so its nose points at the player.
const glm::quat kHalfTurn = engine::Transform::euler({0, 180, 0});
// How a model without presentation data lies in the scroll.
const glm::vec3 kFallbackEuler{194, 110.5f, 180};
// Length of the blend from the hop clip into the run clip.
constexpr float kRunFade = 0.2f;

// Empties the holder but keeps the holder itself, since the next board is mounted in it.
void destroyChildren(engine::GameObject& holder) {
    for (const auto& child : holder.children()) {
        engine::Engine::current().destroy(*child);
    }
}
} // namespace

void HelmetModelMenuData::fields(engine::FieldVisitor& v) {
    v("name", name);
    v("eulerAngles", eulerAngles);
    v("menuYPos", menuYPos);
    v("hangtimeClip", hangtimeClip);
    v("runClip", runClip);
    v("helmetPrefab", helmetPrefab);
    v("helmetPrefabInScroll", helmetPrefabInScroll);
}

void HelmetSelection::fields(engine::FieldVisitor& v) {
    v("helmType", helmType);
    v("helmetPrefab", helmetPrefab);
}

void HelmetModelPreviewFactoryBase::fields(engine::FieldVisitor& v) {
    v("helmets", helmets);
    v("HelmetSelector", HelmetSelector);
    v("RemoveObstaclesDistance", RemoveObstaclesDistance);
    v("pullSpeed", pullSpeed);
    v("WaitForParticlesDelay", WaitForParticlesDelay);
    v("cooldownDistance", cooldownDistance);
    v("slowDownToScale", slowDownToScale);
    v("slowMotionDistance", slowMotionDistance);
}

// The maps have to be built before HandBoardToRun, which finds the equipped board's template in
// them. The tuning values come straight from the fields and do not depend on the maps.
void HelmetModelPreviewFactoryNew::awake() {
    // A repeated kind is only logged: waking goes on with the kinds mapped before the repeat, and
    // those after it have no template in the map.
    if (!BuildMaps()) {
        engine::Log::error("There are more helmets assigned to the helmet selection");
    }
    helmetManager = &HelmetManagerNew::Instance();
    gInstance = engine::Ref<HelmetModelPreviewFactoryNew>(this);
    HandTuningToRun();
    HandBoardToRun();
    // The run's character asks for the equipped board when it mounts one.
    CharacterModelNew::equippedHelmet = [] {
        // The factory is looked up at each call instead of being captured, so the callback holds
        // no pointer to this component and gives an empty template when there is no factory.
        auto* factory = Instance();
        return factory ? factory->GetHelmet() : engine::TemplateRef();
    };
}

void HelmetModelPreviewFactoryNew::onDestroy() {
    // Only the factory that is currently registered clears the shared reference and the callback.
    // If another one has taken over since, its registration stays intact.
    if (gInstance.get() == this) {
        gInstance = engine::Ref<HelmetModelPreviewFactoryNew>();
        CharacterModelNew::equippedHelmet = nullptr;
    }
}

HelmetModelPreviewFactoryNew* HelmetModelPreviewFactoryNew::Instance() {
    // The search covers calls that come before awake has registered the factory. Without a running
    // engine there is nothing to search, so the result is null.
    if (!gInstance && engine::Engine::hasCurrent()) {
        gInstance = engine::Ref<HelmetModelPreviewFactoryNew>(
            engine::Engine::current().findObjectOfType<HelmetModelPreviewFactoryNew>(true));
    }
    return gInstance.get();
}

void HelmetModelPreviewFactoryNew::ResetForTests() {
    gInstance = engine::Ref<HelmetModelPreviewFactoryNew>();
}

// Rebuilds both maps from scratch. Two presentations with the same name are accepted and the later
// one wins, whereas a repeated kind keeps its first template and stops the build.
bool HelmetModelPreviewFactoryNew::BuildMaps() {
    name2setup.clear();
    helmetThatMatchHelmType.clear();
    for (const auto& setup : helmets) {
        name2setup[setup.name] = setup;
    }
    for (const auto& selection : HelmetSelector) {
        // emplace leaves an existing entry alone and reports false. With kinds A, B, A, C the map
        // ends up holding A and B, with A's first template, and C is never reached.
        if (!helmetThatMatchHelmType.emplace(selection.helmType, selection.helmetPrefab).second) {
            return false;
        }
    }
    return true;
}

void HelmetModelPreviewFactoryNew::HandTuningToRun() const {
    HelmetNew& board = HelmetNew::Instance();
    board.RemoveObstaclesDistance = RemoveObstaclesDistance;
    board.pullSpeed = pullSpeed;
    board.WaitForParticlesDelay = WaitForParticlesDelay;
    board.cooldownDistance = cooldownDistance;
    board.slowDownToScale = slowDownToScale;
    board.slowMotionDistance = slowMotionDistance;
}

// The profile is written first because HandBoardToRun reads the equipped kind back from it; the
// other way round the run would get the previous board. Without a factory only the profile
// changes.
void HelmetModelPreviewFactoryNew::Equip(HelmType type) {
    PlayerInfoNew::Instance().currentHelmet(type);
    if (auto* factory = Instance()) {
        factory->HandBoardToRun();
    }
}

void HelmetModelPreviewFactoryNew::HandBoardToRun() const {
    // A kind with no template leaves the run's board template as it was, rather than blanking it.
    if (const engine::TemplateRef board = GetHelmet(); !board.empty()) {
        HelmetNew::Instance().boardTemplate = board.path();
    }
}

engine::TemplateRef HelmetModelPreviewFactoryNew::GetHelmet() const {
    auto found = helmetThatMatchHelmType.find(GetCurrentEquippedHelmet());
    return found != helmetThatMatchHelmType.end() ? found->second : engine::TemplateRef();
}

// Gives a copy of the entry, or nothing for an index outside the list. With three entries, 0 to 2
// are valid, while -1 and 3 give nothing.
std::optional<HelmetSelection> HelmetModelPreviewFactoryNew::GetHelmetSelection(int index) const {
    if (index < 0 || index >= static_cast<int>(HelmetSelector.size())) {
        return std::nullopt;
    }
    return HelmetSelector[static_cast<std::size_t>(index)];
}

// Searches the list itself, not the map, so it also finds kinds listed after a repeat that cut
// BuildMaps short. The first match wins.
std::optional<HelmetSelection> HelmetModelPreviewFactoryNew::GetHelmetSelection(HelmType type) const {
    for (const auto& selection : HelmetSelector) {
        if (selection.helmType == type) {
            return selection;
        }
    }
    return std::nullopt;
}

HelmetsBase::HelmType HelmetModelPreviewFactoryNew::GetCurrentEquippedHelmet() const {
    return PlayerInfoNew::Instance().currentHelmet();
}

// The pointer refers to an entry inside name2setup, so it must not be kept across a call to
// BuildMaps, which clears that map.
const HelmetModelMenuData* HelmetModelPreviewFactoryNew::SetupOf(const std::string& modelName) const {
    auto found = name2setup.find(modelName);
    return found != name2setup.end() ? &found->second : nullptr;
}

void HelmetModelPreviewFactoryNew::ChangeHelmet(HelmType type, engine::GameObject* holder,
                                                engine::Animation* animation, bool updateAnimation) {
    auto row = HelmetsBase::helmData.find(type);
    const std::string modelName = row != HelmetsBase::helmData.end() ? row->second.helmModelName : "";
    // The character model is looked for on the parent of the animated object. It is looked up
    // again on every call and becomes null when there is no animation or no such component.
    engine::GameObject* owner = animation ? animation->gameObject().parent() : nullptr;
    characterModel =
        engine::Ref<CharacterModelNew>(owner ? owner->getComponent<CharacterModelNew>() : nullptr);
    const HelmetModelMenuData* setup = SetupOf(modelName);
    if (!setup) {
        engine::Log::error("could not find sample character model for '" + modelName + "'.");
        // Leaving here keeps the board already in the mount, because nothing has been removed yet.
        return;
    }
    // The new board takes over the mount's own name.
    const std::string boardName = holder ? holder->name() : "helmet";
    if (characterModel && holder) {
        characterModel->SetNewHelmet(*holder, setup->helmetPrefab, boardName);
    } else if (holder) {
        // The menu's preview model has a board mount but no run model: the board goes
        // straight into the mount, replacing the one shown before.
        destroyChildren(*holder);
        if (engine::GameObject* board = AddCustomModel(setup->helmetPrefab, holder->transform())) {
            board->setName(boardName);
            // Replaces the layer AddCustomModel has just set, so the board is drawn on the same
            // layer as its mount.
            board->setLayerRecursively(holder->layer());
        }
    }
    if (updateAnimation && animation) {
        StartBoardAnimation(*animation, *setup);
    }
}

// Plays the hop once and queues the run clip behind it. Clips are added to the character on first
// need and found by name afterwards, so showing the same board again adds nothing.
void HelmetModelPreviewFactoryNew::StartBoardAnimation(engine::Animation& animation,
                                                       const HelmetModelMenuData& setup) {
    if (setup.hangtimeClip.empty()) {
        return;
    }
    if (!animation.getClip(setup.hangtimeClip)) {
        if (engine::AnimationState* hop =
                animation.addClip(std::string_view(setup.hangtimeClip), setup.hangtimeClip)) {
            // The hop has to end by itself, or the queued run clip would not get its turn.
            hop->wrapMode = engine::WrapMode::Once;
        }
        if (!setup.runClip.empty() && !animation.getClip(setup.runClip)) {
            animation.addClip(std::string_view(setup.runClip), setup.runClip);
        }
    }
    animation.play(setup.hangtimeClip);
    animation.crossFadeQueued(setup.runClip, kRunFade);
}

// Returns a fresh holder with the model inside, or null when the name has no presentation data or
// the model can't be made. Rotation and height go on the inner model, which leaves the holder's
// own transform free for the caller to place.
engine::GameObject* HelmetModelPreviewFactoryNew::GetHelmetModelForScroll(const std::string& modelName,
                                                                          HelmType type) const {
    (void)type;
    const HelmetModelMenuData* setup = SetupOf(modelName);
    if (!setup) {
        return nullptr;
    }
    auto& holder = engine::Engine::current().createObject("HelmetNew: " + modelName);
    // A model made for the scroll is preferred; without one the scroll shows the same model as the
    // character's mount.
    const engine::TemplateRef& prefab =
        setup->helmetPrefabInScroll.empty() ? setup->helmetPrefab : setup->helmetPrefabInScroll;
    engine::GameObject* model = engine::Engine::current().instantiate(*prefab.get(), &holder);
    if (!model) {
        // The holder was created before the model, so it has to go too, or an empty object would
        // stay in the scene.
        engine::Engine::current().destroy(holder);
        return nullptr;
    }
    model->transform().setLocalRotation(GetHelmetDefaultRotation(modelName));
    glm::vec3 at = model->transform().localPosition();
    // The offset is added to the height stored in the prefab, not put in its place: a prefab at
    // 1.5 with a menuYPos of -0.5 ends up at 1.0.
    at.y += setup->menuYPos;
    model->transform().setLocalPosition(at);
    return &holder;
}

glm::quat HelmetModelPreviewFactoryNew::GetHelmetDefaultRotation(const std::string& modelName) const {
    const HelmetModelMenuData* setup = SetupOf(modelName);
    if (!setup) {
        return engine::Transform::euler(kFallbackEuler);
    }
    // The half turn stands on the right, so it acts in the model's own axes before the tilt is
    // applied. Angles of (0, 30, 0) give a heading of 210 degrees. The fallback above is used as
    // it is, without this turn.
    return engine::Transform::euler(setup->eulerAngles) * kHalfTurn;
}

engine::GameObject* HelmetModelPreviewFactoryNew::AddCustomModel(const engine::TemplateRef& prefab,
                                                                 engine::Transform& parent) {
    auto source = prefab.empty() ? nullptr : prefab.get();
    engine::GameObject* made =
        source ? engine::Engine::current().instantiate(*source, &parent.gameObject()) : nullptr;
    if (!made) {
        return nullptr;
    }
    // Whatever placement the prefab carries is dropped, so the model sits exactly on its parent
    // with no turn or scaling of its own.
    made->transform().setLocalPosition({0, 0, 0});
    made->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    made->transform().setLocalScale({1, 1, 1});
    // A negative layer counts as not available, and the model then keeps the layers of its prefab.
    if (const int layer = LayersNew::Instance()._3DGUI; layer >= 0) {
        made->setLayer(layer);
        for (auto* renderer : made->getComponentsInChildren<engine::Renderer>(true)) {
            renderer->gameObject().setLayer(layer);
        }
    }
    return made;
}
