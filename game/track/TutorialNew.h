#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

class CharacterNew;
class GameNew;
class TrackControllerNew;

// The fields of a tutorial trigger and their defaults.
class TutorialBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    bool displayText = false;
    // Key name of the localised hint.
    std::string text;
    bool displayMesh = false;
    // The arrow's turn about z, degrees.
    float meshDir = 0;
    float time = 1;
    bool allowHelmet = false;
    bool endTutorial = false;
    bool hasInited = false;
};

// A trigger on the first-run piece: when the runner leaves it, it shows a hint and the
// arrow, allows or forbids the hoverboard and, at the last one, ends the tutorial.
// Each trigger acts once per laying.
class TutorialNew : public TutorialBase {
    ENGINE_COMPONENT(TutorialNew)

    // The profile's tutorial step; a run without a loaded profile plays no tutorial.
    static int TutorialStep();
    // The arrow's texture offset at the end of its animation; the chevrons flow by it.
    static constexpr float kArrowTextureShift = -0.035f;

    void start() override;
    void update() override;
    void onTriggerExit(engine::Collider& other) override;
    // Ends the tutorial: the settings, the track and the profile learn it.
    static void EndTutorial();

private:
    engine::Routine ArrowAnimation();
    void placeArrow(float f, bool inRun);
    engine::Ref<engine::GameObject> arrow_;
};
