/*
 * Holds the bones and bodies of one preview copy, and fills the body list itself on awake when the
 * template gave none.
 */
#include "game/run/CharacterModelSampleNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/screens/CustomizeControlNew.h"

ENGINE_REGISTER_COMPONENT(CharacterModelSampleNew);

void CharacterModelSampleNew::fields(engine::FieldVisitor& v) {
    v("_boneHead", _boneHead);
    v("_boneRightHand", _boneRightHand);
    v("_boneHelmet", _boneHelmet);
    v("Customs", Customs);
}

void CharacterModelSampleNew::awake() {
    if (Customs.empty()) {
        for (auto* control : gameObject().getComponentsInChildren<CustomizeControlNew>(true)) {
            Customs.emplace_back(control);
        }
    }
}
