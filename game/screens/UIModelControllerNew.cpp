#include "game/screens/UIModelControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(UIModelControllerNew);

namespace {
engine::Ref<UIModelControllerNew> gInstance;
} // namespace

void UIModelControllerNew::fields(engine::FieldVisitor& v) {
    v("CharacterAnchor", CharacterAnchor);
    v("GameOverAnchor", GameOverAnchor);
    v("CelebrationPopupAnchor", CelebrationPopupAnchor);
    v("PauseScreenAnchor", PauseScreenAnchor);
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
