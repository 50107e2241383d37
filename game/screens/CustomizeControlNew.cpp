/*
 * Switches one character body on a shared skeleton: its parts, its outfit and its preview pose.
 * Enabling, disabling and Show go through ShowParts, and since hiding also hides the outfits,
 * ChangeSkin has to follow when the body is shown again. ShowPose either freezes one frame of a
 * clip or, with adjustAnimation off, lets ResetTransform write the stored start values back to the
 * bones.
 */
#include "game/screens/CustomizeControlNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/screens/AvatarAnimationsNew.h"
#include "game/screens/AvatarEyeAnimationNew.h"

ENGINE_REGISTER_COMPONENT(CustomizeControlNew);

void CustomizeControlNew::fields(engine::FieldVisitor& v) {
    v("body", body);
    v("parts", parts);
    v("Skins", Skins);
    v("totalFrame", totalFrame);
    v("clipdata", clipdata);
    v("frame", frame);
    v("animClip", animClip);
    v("adjustAnimation", adjustAnimation);
}

void CustomizeControlNew::awake() {
    // References that are already set are kept; the search fills in missing ones.
    if (!eyeAnima) {
        eyeAnima = engine::Ref<AvatarEyeAnimationNew>(getComponentInChildren<AvatarEyeAnimationNew>(true));
    }
    if (!anim) {
        anim = engine::Ref<engine::Animation>(AvatarAnimationsNew::FindAnimationInParent(&gameObject()));
    }
}

void CustomizeControlNew::onEnable() {
    ShowParts(true);
}

void CustomizeControlNew::onDisable() {
    ShowParts(false);
}

void CustomizeControlNew::Show(bool show) {
    gameObject().setActive(show);
    ShowParts(show);
}

void CustomizeControlNew::ShowParts(bool show) {
    for (auto& part : parts) {
        if (part) {
            part->setActive(show);
        }
    }
    // The outfits hang on the shared bones beside the other bodies' ones: a hidden body's
    // outfit would show on whichever body is shown. Showing picks the outfit again.
    if (!show) {
        for (auto& skin : Skins) {
            if (skin) {
                skin->gameObject().setActive(false);
            }
        }
    }
}

void CustomizeControlNew::ChangeSkin(int index) {
    // Hiding comes before the index check, so with three skins both -1 and 3 end with none shown
    // and the body's material unchanged.
    for (auto& skin : Skins) {
        if (skin) {
            skin->gameObject().setActive(false);
        }
    }
    if (index < 0 || static_cast<std::size_t>(index) >= Skins.size() ||
        !Skins[static_cast<std::size_t>(index)]) {
        return;
    }
    engine::Renderer& skin = *Skins[static_cast<std::size_t>(index)];
    skin.gameObject().setActive(true);
    if (body) {
        body->setSharedMaterial(skin.sharedMaterial());
    }
    // The eyes get the same material as the body, so that they match the outfit.
    if (eyeAnima) {
        eyeAnima->ChangeMat(skin.sharedMaterial());
    }
}

void CustomizeControlNew::ShowPose() {
    if (!adjustAnimation) {
        ResetTransform();
        return;
    }
    auto clip = animClip.empty() ? nullptr : engine::AnimationClip::load(animClip);
    if (!anim || !clip) {
        return;
    }
    // The clip is added under its own name, which play then uses to find it.
    engine::AnimationState* pose = anim->addClip(clip, clip->name());
    if (!pose) {
        return;
    }
    anim->clip = clip->name();
    anim->play(clip->name());
    // Frame 15 of 60 gives 0.25; a totalFrame of 0 gives 0 instead of a division by zero.
    pose->setTime(totalFrame > 0 ? static_cast<float>(frame) / static_cast<float>(totalFrame) : 0.0f);
    // Speed 0 holds the pose, and sampling applies it to the bones now.
    pose->speed = 0;
    anim->sample();
}

namespace {
void setComponent(engine::Transform& t, const std::string& property, float value) {
    const char last = property.empty() ? '\0' : property.back();
    // The last letter selects the component, so "m_LocalScale.y" gives 1. A name that does not end
    // in a dot and one of these letters is ignored.
    const int i = last == 'x' ? 0 : last == 'y' ? 1 : last == 'z' ? 2 : last == 'w' ? 3 : -1;
    if (i < 0 || property.size() < 2 || property[property.size() - 2] != '.') {
        return;
    }
    // Position and scale have three components, so w must not get through as index 3.
    if (property.rfind("m_LocalPosition.", 0) == 0 && i < 3) {
        glm::vec3 p = t.localPosition();
        p[i] = value;
        t.setLocalPosition(p);
    } else if (property.rfind("m_LocalScale.", 0) == 0 && i < 3) {
        glm::vec3 s = t.localScale();
        s[i] = value;
        t.setLocalScale(s);
    } else if (property.rfind("m_LocalRotation.", 0) == 0 && property.size() == 17) { // ".x" to ".w"
        glm::quat q = t.localRotation();
        (i == 3 ? q.w : i == 0 ? q.x : i == 1 ? q.y : q.z) = value;
        t.setLocalRotation(q);
    }
}
} // namespace

void CustomizeControlNew::ResetTransform() {
    if (!anim) {
        return;
    }
    for (const auto& data : clipdata.datas) {
        // Paths are resolved from the animation's object; an entry whose bone is not found is
        // skipped.
        engine::GameObject* bone = anim->gameObject().findPath(data.path);
        if (bone && !data.propertyName.empty()) {
            setComponent(bone->transform(), data.propertyName, data.startValue);
        }
    }
}
