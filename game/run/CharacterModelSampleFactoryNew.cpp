/*
 * Makes preview copies of the character model and sets each to one body and skin.
 * GetCharacterModelSample keeps its copies in CMPreviews and returns the same object on later
 * calls, dressed anew for the asked version. BuildCharacterModelSample makes a fresh copy that is
 * not cached, so nothing here keeps hold of it. Both go through SelectCustom, which works on the
 * sample's Customs list.
 */
#include "game/run/CharacterModelSampleFactoryNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/run/CharacterModelSampleNew.h"
#include "game/screens/CustomizeControlNew.h"

ENGINE_REGISTER_COMPONENT(CharacterModelSampleFactoryNew);

namespace {
engine::Ref<CharacterModelSampleFactoryNew>& instanceSlot() {
    static engine::Ref<CharacterModelSampleFactoryNew> instance;
    return instance;
}
} // namespace

CharacterModelSampleFactoryNew* CharacterModelSampleFactoryNew::Instance() {
    auto& slot = instanceSlot();
    // An empty slot is searched for again on each call, so a factory that appears after the first
    // request is still found.
    if (!slot && engine::Engine::hasCurrent()) {
        slot = engine::Engine::current().findObjectOfType<CharacterModelSampleFactoryNew>(true);
    }
    return slot.get();
}

void CharacterModelSampleFactoryNew::ResetInstance() {
    instanceSlot().reset();
}

void CharacterModelSampleFactoryNew::fields(engine::FieldVisitor& v) {
    v("characterModelSamplePrefab", characterModelSamplePrefab);
}

void CharacterModelSampleFactoryNew::awake() {
    // The result is unused; asking now has the template reference resolved before the first
    // preview is wanted.
    characterModelSamplePrefab.get();
}

void CharacterModelSampleFactoryNew::onDestroy() {
    // Clears the slot only when it names this factory, so the end of a second one doesn't drop the
    // current instance.
    if (instanceSlot().get() == this) {
        instanceSlot().reset();
    }
}

engine::GameObject* CharacterModelSampleFactoryNew::GetCharacterModelSample(const std::string& name,
                                                                            int version) {
    auto it = CMPreviews.find(name);
    // A cached preview that was destroyed elsewhere counts as missing. insert_or_assign below then
    // replaces its dead entry, which a plain insert would leave in place.
    if (it == CMPreviews.end() || !it->second) {
        engine::GameObject* made = BuildCharacterSample(name, version);
        if (!made) {
            return nullptr;
        }
        it = CMPreviews.insert_or_assign(name, engine::Ref<engine::GameObject>(made)).first;
    }
    // A fresh copy has been through this already; the call matters for a cached one, which may
    // show another version.
    SelectCustom(*it->second, name, version);
    return it->second.get();
}

CharacterModelSampleNew* CharacterModelSampleFactoryNew::BuildCharacterModelSample(const std::string& name,
                                                                                   int version) {
    engine::GameObject* made = BuildCharacterSample(name, version);
    return made ? made->getComponent<CharacterModelSampleNew>() : nullptr;
}

engine::GameObject* CharacterModelSampleFactoryNew::BuildCharacterSample(const std::string& name,
                                                                         int version) {
    auto prefab = characterModelSamplePrefab.get();
    engine::GameObject* made = prefab ? engine::Engine::current().instantiate(*prefab) : nullptr;
    if (made) {
        SelectCustom(*made, name, version);
    }
    return made;
}

void CharacterModelSampleFactoryNew::SelectCustom(engine::GameObject& preview, const std::string& name,
                                                  int version) {
    auto* sample = preview.getComponent<CharacterModelSampleNew>();
    if (!sample) {
        return;
    }
    for (auto& control : sample->Customs) {
        if (!control) {
            continue;
        }
        if (control->gameObject().name() == name) {
            control->Show(true);
            control->ChangeSkin(version);
            control->ShowPose();
        } else {
            control->Show(false);
        }
    }
}
