/*
 * Asks the theme to swap its clones into this object's renderers; without a theme they keep their
 * materials.
 */
#include "game/fx/InitMaterialsNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/fx/InitAssetsNew.h"

ENGINE_REGISTER_COMPONENT(InitMaterialsNew);

void InitMaterialsNew::start() {
    if (auto* theme = InitAssetsNew::Instance()) {
        theme->NotifyInitMaterials(gameObject().getComponentsInChildren<engine::Renderer>(true));
    }
}
