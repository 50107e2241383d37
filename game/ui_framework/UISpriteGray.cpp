/*
 * Swaps a sprite for a grey texture child and back. EnableGray is the switch: it makes or releases
 * the child and sets the sprite's enabled state to the opposite. The lifecycle hooks act only for
 * their own release time, so a component set to OnDisable makes its copy in onEnable, and one set
 * to OnDestroy makes it in awake.
 */
#include "game/ui_framework/UISpriteGray.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/ui_framework/UIGrayTextureManager.h"

ENGINE_REGISTER_COMPONENT(UISpriteGray);

void UISpriteGray::fields(engine::FieldVisitor& v) {
    v("ShowOnInit", ShowOnInit);
    v("GrayReleaseTime", GrayReleaseTime);
}

void UISpriteGray::awake() {
    sp = engine::Ref<engine::UISprite>(getComponent<engine::UISprite>());
    if (GrayReleaseTime == ReleaseTime::OnDestroy && ShowOnInit) {
        EnableGray(true);
    }
}

void UISpriteGray::onEnable() {
    if (GrayReleaseTime == ReleaseTime::OnDisable && ShowOnInit) {
        EnableGray(true);
    }
}

void UISpriteGray::onDisable() {
    if (GrayReleaseTime == ReleaseTime::OnDisable) {
        ReleaseUITexture();
    }
}

void UISpriteGray::onDestroy() {
    if (GrayReleaseTime == ReleaseTime::OnDestroy) {
        ReleaseUITexture();
    }
}

void UISpriteGray::EnableGray(bool enable) {
    if (enable) {
        CreateUITexture();
    } else {
        ReleaseUITexture();
    }
    if (sp) {
        sp->setEnabled(!enable);
    }
}

void UISpriteGray::CreateUITexture() {
    // A second call while the copy exists stops here, so each texture taken from the manager is
    // matched by one release.
    if (!sp || grayTexture) {
        return;
    }
    auto texture = UIGrayTextureManager::instance().GetUIGrayTexture(*sp);
    engine::GameObject& object =
        engine::Engine::current().createObject(sp->gameObject().name() + "_Gray", &sp->gameObject());
    object.setLayer(sp->gameObject().layer());
    engine::Transform& t = object.transform();
    t.setLocalPosition({0, 0, 0});
    t.setLocalScale({1, 1, 1});
    t.setLocalRotation(glm::quat(1, 0, 0, 0));
    auto& widget = object.addComponent<engine::UITexture>();
    widget.setPivot(sp->pivot());
    widget.setDepth(sp->depth());
    widget.setDimensions(sp->width(), sp->height());
    widget.setTexture(texture);
    grayTexture = engine::Ref<engine::UITexture>(&widget);
}

void UISpriteGray::ReleaseUITexture() {
    if (!grayTexture) {
        return;
    }
    if (sp) {
        UIGrayTextureManager::instance().ReleaseTexture(*sp);
    }
    engine::Engine::current().destroy(grayTexture->gameObject());
    // The cleared reference makes a repeated release do nothing and lets a later EnableGray(true)
    // build a new child.
    grayTexture = engine::Ref<engine::UITexture>();
}
