#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/run/AnimationClipDataNew.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Animation;
class Renderer;
} // namespace engine
class AvatarEyeAnimationNew;

// The customisation control of one character body inside a character model, as the
// model asks for it; the character screens (subsystem 5) fill in the rest of it. The
// object is named with the character's model name. A body is built of parts that hang
// on the model's shared bones, so its parts follow the control's own active state.
class CustomizeControlNew : public engine::Component {
    ENGINE_COMPONENT(CustomizeControlNew)

    engine::Ref<engine::Renderer> body;
    std::vector<engine::Ref<engine::GameObject>> parts;
    std::vector<engine::Ref<engine::Renderer>> Skins;
    // The blinking of this body (on its first child) and the model's animation, found at start.
    engine::Ref<AvatarEyeAnimationNew> eyeAnima;
    engine::Ref<engine::Animation> anim;
    // The preview pose: frame `frame` of `totalFrame` of the pose clip, or the rest values.
    int totalFrame = 0;
    int frame = 0;
    std::string animClip;
    bool adjustAnimation = false;
    AnimationClipDataNew clipdata;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Shows the skin at `index` and gives its material to the body; past the last
    // skin every skin stays hidden.
    void ChangeSkin(int index);
    // Stands the model frozen in its preview pose.
    void ShowPose();
    // Puts the bones the pose data names back at their rest values.
    void ResetTransform();
    // Shows or hides the body: its object and the parts on the bones (hiding also hides
    // its outfits; showing leaves the outfit to ChangeSkin). The parts follow
    // the object's own enabling too, but a body switched before it was first enabled
    // hears nothing of it.
    void Show(bool show);

private:
    void ShowParts(bool show);
};
