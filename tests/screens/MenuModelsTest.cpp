// The menu's 3D character models: where the model controller stands them for each screen,
// the clip sequencer's modes, the blinking and the anchors' scaler, on the shipped model
// template and clips under a hand-built stage.
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/InterfaceSceneCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIRoot.h"
#include "game/core/CharactersNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/screens/AvatarAnimationsNew.h"
#include "game/screens/AvatarEyeAnimationNew.h"
#include "game/screens/CharacterScalerNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/ui_framework/UIPosScalesAndKivoAtlasNew.h"
#include "ui_framework/ScreenFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace {

using Screen = UIModelControllerNew::ModelScreen;
using Type = CharactersNew::CharacterType;

// Compares each component on its own: 45.0005 matches 45, while 45.002 does not, however well the
// other two agree.
bool near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

// A model stage like the menu scene's: the five anchors on the interface's 3D layer, the
// tuning table with numbers of its own, and the shipped model template.
struct MenuModelsTest : ScreenFixture {
    // Builds the stage by hand. The static state of the controller and the table is reset before
    // their components are added, so nothing from an earlier test is found in their place.
    MenuModelsTest() {
        CharactersNew::LoadFile();
        UIModelControllerNew::ResetForTests();
        UIPosScalesAndKivoAtlasNew::ResetForTests();
        layer = engine::Layers::nameToLayer("3DGUI");
        auto& stage = engine.createObject("ModelStage", root);
        auto& table = stage.addComponent<UIPosScalesAndKivoAtlasNew>();
        // Each entry has numbers of its own, so a model standing at {4, 5, 6} can only have taken
        // the trial popup's entry, and a mixed-up lookup shows at once.
        table.characterScreenCharaModelLocalPos = {1, 2, 3};
        table.tryCharacterModelLocalPos = {4, 5, 6};
        table.helmetScreenCharacterModelLocalPos = {7, 8, 9};
        table.celebrationCharacterUnlockCharacterModelLocalPos = {10, 11, 12};
        table.celebrationHelmUnlockCharacterModelLocalScl = {13, 13, 13};
        models = &stage.addComponent<UIModelControllerNew>();
        // Walks over pointers to the controller's anchor fields, so the assignment in the loop
        // body fills the controller itself and not copies.
        for (auto* anchor :
             {&models->CharacterAnchor, &models->GameOverAnchor, &models->CelebrationPopupAnchor,
              &models->PauseScreenAnchor, &models->TutorialPopupAnchor}) {
            auto& made = engine.createObject("Anchor", &stage);
            made.setLayer(layer);
            *anchor = engine::Ref<engine::GameObject>(&made);
        }
    }
    // Resets the static state while the stage still exists; the base fixture, which holds the
    // engine, is destroyed after this body.
    ~MenuModelsTest() override {
        UIModelControllerNew::ResetForTests();
        UIPosScalesAndKivoAtlasNew::ResetForTests();
    }
    // Finds the clip sequencer of the body now shown: the first one under the model whose object
    // is active in the hierarchy. Gives null for a null model, one without a CharacterModelNew or
    // current render, or one with no active sequencer, so callers assert before use.
    static AvatarAnimationsNew* clipsOf(engine::GameObject* model) {
        auto* look = model ? model->getComponent<CharacterModelNew>() : nullptr;
        if (!look || !look->currentRender) {
            return nullptr;
        }
        for (auto* clips : model->getComponentsInChildren<AvatarAnimationsNew>(true)) {
            if (clips->gameObject().activeInHierarchy()) {
                return clips;
            }
        }
        return nullptr;
    }
    // Checks the object and then its children recursively, stopping at the first one on another
    // layer. One stray child is enough to fail, since it would be left out of the interface's 3D
    // pass.
    static bool allOnLayer(engine::GameObject& object, int layer) {
        if (object.layer() != layer) {
            return false;
        }
        for (const auto& child : object.children()) {
            if (!allOnLayer(*child, layer)) {
                return false;
            }
        }
        return true;
    }

    // Stays -1 until the constructor looks the layer up by name.
    int layer = -1;
    // Points at a component of the stage object, which owns it.
    UIModelControllerNew* models = nullptr;
};

TEST_F(MenuModelsTest, EachScreensModelStandsUnderItsAnchorOnTheInterfacesLayerAtTheTablesPlace) {
    // Without a real layer the comparisons below would prove nothing.
    ASSERT_GE(layer, 0);
    const struct {
        Screen screen;
        engine::GameObject* anchor;
        glm::vec3 position, scale;
        bool cached;
    } cases[] = {
        {Screen::CharacterNew, models->CharacterAnchor.get(), {1, 2, 3}, glm::vec3(22), true},
        {Screen::TrialRolePopup, models->TutorialPopupAnchor.get(), {4, 5, 6}, glm::vec3(18), true},
        {Screen::Helms, models->CharacterAnchor.get(), {7, 8, 9}, glm::vec3(22), true},
        {Screen::CelebrationCharacterUnlock,
         models->TutorialPopupAnchor.get(),
         {10, 11, 12},
         glm::vec3(22),
         false},
        // A board unlock starts on the first of its turning poses.
        {Screen::CelebrationHelmUnlock,
         models->TutorialPopupAnchor.get(),
         {45, 0, 130},
         glm::vec3(13),
         false},
        // The high-score model's place is fixed, beside the popup's star.
        {Screen::CelebrationHighScore,
         models->TutorialPopupAnchor.get(),
         {20, -100, 0},
         glm::vec3(22),
         false},
    };
    // Clearing first makes every case build its model afresh, so neither the anchor nor the cached
    // model can be left over from the case before.
    for (const auto& c : cases) {
        models->ClearModels();
        engine::GameObject* model = models->_ActivateModel(Type::FrogMan, 0, c.screen);
        ASSERT_NE(model, nullptr) << static_cast<int>(c.screen);
        EXPECT_EQ(model->parent(), c.anchor) << static_cast<int>(c.screen);
        EXPECT_TRUE(allOnLayer(*model, layer)) << "drawn by the interface's 3D pass";
        EXPECT_TRUE(near(model->transform().localPosition(), c.position)) << static_cast<int>(c.screen);
        EXPECT_TRUE(near(model->transform().localScale(), c.scale)) << static_cast<int>(c.screen);
        // Compares two truth values, so it also fails when a celebration's model wrongly becomes
        // the cached one.
        EXPECT_EQ(models->cachedModel() == model, c.cached) << static_cast<int>(c.screen);
        auto* look = model->getComponent<CharacterModelNew>();
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->currentRender, nullptr);
        EXPECT_TRUE(look->currentRender->gameObject().activeInHierarchy()) << "the frog's body shows";
    }
    // These screens get no model here. GameOver is among them although the stage has a
    // GameOverAnchor.
    for (Screen none : {Screen::GameOver, Screen::TrialHelmetPopup, Screen::Popup, Screen::DuelResultPopup,
                        Screen::CelebrationTopRun}) {
        EXPECT_EQ(models->_ActivateModel(Type::WoodMan, 0, none), nullptr) << static_cast<int>(none);
    }
}

TEST_F(MenuModelsTest, TheCharacterScreenReskinsItsModelAndACelebrationLeavesItStanding) {
    models->ShowMenuCharacterModel(Type::MissCup, 0);
    // Kept as a plain pointer to compare identity: the repeated call and the change to outfit 1
    // below must both keep this very object.
    engine::GameObject* first = models->cachedModel();
    ASSERT_NE(first, nullptr);
    AvatarAnimationsNew* clips = clipsOf(first);
    ASSERT_NE(clips, nullptr) << "the body carries its clip sequencer";
    EXPECT_TRUE(clips->PlayIdleAnimationsNew) << "the character screen's model idles";
    models->ShowMenuCharacterModel(Type::MissCup, 0);
    models->ShowMenuCharacterModel(Type::MissCup, 1);
    EXPECT_EQ(models->cachedModel(), first) << "the outfit changes on the same model";
    EXPECT_EQ(models->currentCThemeShownIndex(), 1);

    // The celebration's model goes under another anchor, which is why the character screen's model
    // can stay where it is.
    engine::GameObject* unlock = models->ShowCharacterInCelebration(Type::FrogMan, 0);
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(models->CharacterAnchor->childCount(), 1u) << "the celebration keeps the screen's model";
    EXPECT_TRUE(models->isCelebrationCharacterScreen());
    // An ordinary showing after it clears every anchor first.
    models->_ActivateModel(Type::WoodMan, 0, Screen::CharacterNew);
    // The removed models get a frame to leave their anchors before the children are counted. The
    // one child then left under CharacterAnchor is the new model.
    stepSeconds(kDt);
    EXPECT_EQ(models->TutorialPopupAnchor->childCount(), 0u);
    EXPECT_EQ(models->CharacterAnchor->childCount(), 1u);
}

// The poses are checked at 0, 2.5, 5 and 7.5 seconds. Step 3 expects positions[3 % 3], the first
// pose again, so the turning has to wrap round and not stop at the third.
TEST_F(MenuModelsTest, ABoardUnlockTurnsThroughThreePosesUntilThePopupCloses) {
    engine::GameObject* model = models->ActivateCelebrationHelmWithStripes(HelmetsBase::HelmType::bouncer,
                                                                           Screen::CelebrationHelmUnlock);
    ASSERT_NE(model, nullptr);
    const glm::vec3 positions[] = {{45, 0, 130}, {0, -10, 170}, {0, 0, 120}};
    for (int step = 0; step < 4; ++step) {
        EXPECT_TRUE(near(model->transform().localPosition(), positions[step % 3])) << step;
        stepSeconds(2.5f);
    }
    models->DeactivateCelebrationPopupModels();
    // The flag drops at once, while the model itself is given a frame to go.
    EXPECT_FALSE(models->isAnimationPlaying);
    stepSeconds(kDt);
    EXPECT_EQ(models->TutorialPopupAnchor->childCount(), 0u);
    // Runs on for longer than a pose lasts: a turning routine still alive would come due in this
    // time and reach for the removed model.
    stepSeconds(3);
}

TEST_F(MenuModelsTest, HidingThePopupsAnchorStopsItsModelsIdleClipsAndShowingItRestartsThem) {
    engine::GameObject* model = models->_ActivateModel(Type::TreeMan, 0, Screen::TrialRolePopup);
    AvatarAnimationsNew* clips = clipsOf(model);
    ASSERT_NE(clips, nullptr);
    ASSERT_TRUE(clips->PlayIdleAnimationsNew);
    // Hiding the anchor has to reach the sequencer of the model below it; switching the object off
    // alone would leave its idle flag set.
    models->ActivateTutorialPopup(false);
    EXPECT_FALSE(models->TutorialPopupAnchor->activeSelf());
    EXPECT_FALSE(clips->PlayIdleAnimationsNew);
    // A null state means that the clip was taken off the Animation, which is more than being
    // stopped.
    EXPECT_EQ(clips->Target->state(clips->breathName()), nullptr) << "the idle clips leave the model";
    models->ActivateTutorialPopup(true);
    // The same sequencer is asked again, so showing the anchor resumes the standing model and does
    // not need a new one.
    EXPECT_TRUE(clips->PlayIdleAnimationsNew);
}

TEST_F(MenuModelsTest, TheSequencerOpensWithItsStartClipAndSwitchesModesCleanly) {
    // Tag steps in with a hop; Turtlefok has no opening clip.
    engine::GameObject* tag = models->_ActivateModel(Type::WoodMan, 0, Screen::TrialRolePopup);
    AvatarAnimationsNew* clips = clipsOf(tag);
    ASSERT_NE(clips, nullptr);
    engine::Animation& target = *clips->Target;
    // Fails early if this character has lost its opening clip, on which the timing below rests.
    ASSERT_FALSE(clips->startClipName().empty());
    EXPECT_TRUE(target.isPlaying(clips->startClipName()));
    EXPECT_TRUE(clips->useStartClip);
    // The waits are computed from the clips' own lengths, so the test holds when a clip is
    // retimed.
    const float opening = target.getClip(clips->startClipName())->length();
    stepSeconds(opening + 0.1f);
    EXPECT_FALSE(clips->useStartClip);
    EXPECT_TRUE(target.isPlaying(clips->breathName())) << "then it breathes";
    // The breath began about 0.1 seconds before this wait, so a full breath length ends about 0.1
    // seconds into the idle clip that follows.
    stepSeconds(target.getClip(clips->breathName())->length());
    bool idling = false;
    // The idle clip is picked at random, so any name in the list counts as a hit.
    for (const auto& name : clips->listNames(AvatarAnimationsNew::Mode::Idle)) {
        idling = idling || target.isPlaying(name);
    }
    EXPECT_TRUE(idling) << "then a random idle clip";

    // Stopping the idles and cheering leaves no idle or breath clip on the model.
    clips->StopIdleAnimations();
    // The idles were stopped just before, so the new mode starts on a model without their clips; a
    // leftover state could still blend into the cheer.
    clips->StartHighscoreAnimations();
    EXPECT_EQ(clips->mode(), AvatarAnimationsNew::Mode::HighScore);
    EXPECT_EQ(target.state(clips->breathName()), nullptr);
    for (const auto& name : clips->listNames(AvatarAnimationsNew::Mode::Idle)) {
        EXPECT_EQ(target.state(name), nullptr) << name;
    }
    EXPECT_TRUE(target.isPlaying(clips->celebrateName())) << "a character with an opening cheers first";
    clips->StopIdleAnimations();
    EXPECT_EQ(target.state(clips->celebrateName()), nullptr);
    // Stopping must also end the sequencer's routine, or it would start the next clip by itself.
    EXPECT_FALSE(clips->hasRoutine());

    // clips and target belong to the model cleared here, so what follows works only with
    // frogClips.
    models->ClearModels();
    engine::GameObject* frog = models->_ActivateModel(Type::FrogMan, 0, Screen::CelebrationHighScore);
    AvatarAnimationsNew* frogClips = clipsOf(frog);
    ASSERT_NE(frogClips, nullptr);
    // The opposite precondition to the first half: this character has no opening clip, so the high
    // score has to start straight from its list.
    ASSERT_TRUE(frogClips->startClipName().empty());
    bool cheering = false;
    for (const auto& name : frogClips->listNames(AvatarAnimationsNew::Mode::HighScore)) {
        cheering = cheering || frogClips->Target->isPlaying(name);
    }
    EXPECT_TRUE(cheering) << "without an opening the high score starts on a high-score clip";

    frogClips->StopIdleAnimations();
    frogClips->StartUnlockAnimations();
    EXPECT_EQ(frogClips->mode(), AvatarAnimationsNew::Mode::Unlock);
    // Held by value, so it keeps the old rotation while the model turns.
    const glm::quat before = frogClips->Target->transform().localRotation();
    stepSeconds(1);
    // The dot product of two unit quaternions is the cosine of half the angle between them. A turn
    // of 10 degrees gives 0.9962, off by 0.0038, and passes; one of 5 degrees gives 0.99905 and is
    // too small to count.
    EXPECT_GT(glm::abs(glm::dot(before, frogClips->Target->transform().localRotation()) - 1), 1e-3f)
        << "an unlock turns the model round";
}

TEST_F(MenuModelsTest, TheEyesCloseForTheBlinkTimeAtTheScheduledMoment) {
    auto& face = engine.createObject("Face", root);
    auto& lids = engine.createObject("Lids", &face).addComponent<engine::MeshRenderer>();
    auto& eyes = face.addComponent<AvatarEyeAnimationNew>();
    eyes.closedEyes = engine::Ref<engine::Renderer>(&lids);
    // Equal ends take the chance out of the wait, so the blink comes after exactly 0.5 seconds.
    eyes.blinkWaitTimeMin = eyes.blinkWaitTimeMax = 0.5f;
    stepSeconds(kDt);
    EXPECT_FALSE(lids.enabled()) << "not blinking, the eyes are open";
    eyes.StartAnimatingEyes();
    // Read with no frame stepped since the start, so it is the time from which the schedule was
    // made.
    const float start = static_cast<float>(engine.time().time);
    EXPECT_NEAR(eyes.waitForBlinkEndTime, start + 0.5f, 1e-4f);
    EXPECT_NEAR(eyes.blinkEndTime, start + 0.6f, 1e-4f);
    // The lids close from 0.5 to 0.6 seconds after the start. The three looks fall at about 0.45,
    // 0.55 and 0.65 seconds: before, during and after the blink.
    stepSeconds(0.45f);
    EXPECT_FALSE(lids.enabled());
    stepSeconds(0.1f);
    EXPECT_TRUE(lids.enabled()) << "closed during the blink";
    stepSeconds(0.1f);
    EXPECT_FALSE(lids.enabled()) << "open after it";
    const float now = static_cast<float>(engine.time().time);
    // The next wait was set when the blink ended, up to about 0.05 seconds before now, hence the
    // wide tolerance.
    EXPECT_NEAR(eyes.waitForBlinkEndTime, now + 0.5f, 0.1f) << "the next blink is scheduled";

    eyes.ForceBlink();
    stepSeconds(kDt);
    EXPECT_TRUE(lids.enabled());
    // Checked without stepping a frame: stopping opens the eyes itself and does not leave them
    // shut until an update.
    eyes.StopAnimatingEyes();
    EXPECT_FALSE(lids.enabled());

    // A wait range upside down is a setup fault: the eyes stay as they are.
    eyes.blinkWaitTimeMin = 2;
    eyes.blinkWaitTimeMax = 1;
    // Set directly and not through StartAnimatingEyes, so the eyes count as animating and it is
    // the bad range that keeps the lids off.
    eyes.animating = true;
    eyes.ForceBlink();
    stepSeconds(kDt);
    EXPECT_FALSE(lids.enabled());
}

// From a design height of 720 to 1280 the character anchor's z goes from -180 to 380, by the same
// 560 as the height, and its tilt from -5 to -15 degrees. The celebration anchor stays at the
// origin without a tilt.
TEST_F(MenuModelsTest, TheScalerTiltsAndPushesBackTheAnchorByTheDesignHeight) {
    // The controller is given the root whose UIRoot height the loop changes from case to case.
    controller->root = engine::Ref<engine::GameObject>(root);
    const struct {
        int height;
        CharacterScalerNew::ScaleAnchorType kind;
        glm::vec3 position;
        float tilt;
    } cases[] = {
        {720, CharacterScalerNew::ScaleAnchorType::CharacterAnchor, {0, 30, -180}, -5},
        {1280, CharacterScalerNew::ScaleAnchorType::CharacterAnchor, {0, 30, 380}, -15},
        {1280, CharacterScalerNew::ScaleAnchorType::GameOverAnchor, {-70, 410, 560}, -22.5f},
        {1280, CharacterScalerNew::ScaleAnchorType::CelebrationPopupAnchor, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        root->getComponent<engine::UIRoot>()->manualHeight = c.height;
        auto& anchor = engine.createObject("Anchor", root);
        // The anchor is inactive while the scaler gets its type and camera, so it first runs with
        // both set once the anchor is switched on.
        anchor.setActive(false);
        auto& scaler = anchor.addComponent<CharacterScalerNew>();
        scaler._anchorType = c.kind;
        auto& camera = engine.createObject("Camera", root).addComponent<engine::InterfaceSceneCamera>();
        scaler._camera = engine::Ref<engine::InterfaceSceneCamera>(&camera);
        anchor.setActive(true);
        stepSeconds(kDt);
        EXPECT_TRUE(near(anchor.transform().localPosition(), c.position)) << c.height;
        float x = anchor.transform().localEulerAngles().x;
        // Euler angles may come back between 0 and 360, so a tilt of -22.5 can read as 337.5;
        // taking off 360 makes it comparable with the signed values in the table.
        x = x > 180 ? x - 360 : x;
        EXPECT_NEAR(x, c.tilt, 1e-3f) << c.height;
    }
}

} // namespace
