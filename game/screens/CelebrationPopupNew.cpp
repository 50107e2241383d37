/*
 * Plays a queue of earned rewards one after another: a reward with a box waits for a tap before it
 * opens, and one without a box starts by itself. Show fetches the queue and SetupCelebrationScreen
 * builds a slot for each reward. OnReleased then starts _ShowReward, which animates, pays out,
 * waits for a tap and ends in _FinishOpening, where NextBox takes over, the queue is fetched again
 * or the popup closes. The routines share _currentReward, celebrationHasStarted, isWaitingForInput
 * and _maySetTimeScale. They must be started through run, because Show and Hide stop just the ones
 * recorded there.
 */
#include "game/screens/CelebrationPopupNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/HelmetsNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/SuperChestEffectNew.h"
#include "game/progression/NewHighScoreHandlerNew.h"
#include "game/progression/RewardManagerNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/screens/CelebrationPopupLabelTemplateNew.h"
#include "game/screens/HelmetModelPreviewFactoryNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

ENGINE_REGISTER_COMPONENT(CelebrationPopupNew);

namespace {
constexpr const char* kUnlockSound = "mirva_Qx_unlock";
constexpr const char* kChestOpenSound = "mirva_Qx_ChestOpen";
constexpr const char* kDownClip = "down";
constexpr const char* kUpClip = "up";

using Origin = CelebrationRewardOriginNew;
using Type = CelebrationRewardTypeNew;

// A new high score does not count as an unlock, although RevealUnlock handles both. It therefore
// keeps the pauses in _ShowReward that unlocks skip, and the ordinary label position.
bool isUnlock(Origin origin) {
    return origin == Origin::CharacterUnlock || origin == Origin::HelmetUnlock;
}

bool hasBox(Origin origin) {
    return origin == Origin::ChestNew || origin == Origin::SuperChest || origin == Origin::ChestMini;
}

void playSound(const char* clip) {
    if (auto* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound(clip, 0.5f, 0.5f, 1.0f);
    }
}

// Gives null when there is no box, no Animation or no such clip, so callers use it both as a test
// and to read the clip's progress.
engine::AnimationState* clipOf(engine::GameObject* box, const char* clip) {
    auto* animation = box ? box->getComponentInChildren<engine::Animation>(true) : nullptr;
    return animation ? animation->state(clip) : nullptr;
}

void playClip(engine::GameObject* box, const char* clip) {
    if (clipOf(box, clip)) {
        box->getComponentInChildren<engine::Animation>(true)->play(clip);
    }
}

// Takes the handle by reference so that the caller's copy is cleared too, which lets cleanup code
// run twice over the same member.
void destroyObject(engine::Ref<engine::GameObject>& object) {
    if (object) {
        engine::Engine::current().destroy(*object);
    }
    object = {};
}

// One step of a routine's progress from 0 to 1 over `duration` seconds of game time.
float advance(float f, float duration) {
    // A zero or negative duration finishes at once instead of dividing by it. With a duration of
    // 0.5 and a frame of 0.1 seconds each step adds 0.2. The clamp makes the last step land on
    // exactly 1, which the callers test for.
    return duration > 0 ? std::clamp(f + engine::Time::deltaTime() / duration, 0.0f, 1.0f) : 1.0f;
}

// Halves go to the even neighbour, as the counted labels round.
int roundHalfEven(double value) {
    // Clamped first, because converting a double outside the int range is undefined behaviour.
    const double clamped = std::clamp(value, -2147483648.0, 2147483647.0);
    // nearbyint follows the current rounding mode, which by default sends 2.5 to 2 and 3.5 to 4.
    return static_cast<int>(std::nearbyint(clamped));
}

// The theme's icon wins; without such a theme the character's own row in characterData is used.
std::string iconOfCharacter(CharactersNew::CharacterType type, int themeIndex) {
    if (auto theme = CharacterThemesNew::GetThemeForCharacter(type, themeIndex)) {
        return theme->buttonIconSpriteName;
    }
    auto row = CharactersNew::characterData.find(type);
    return row != CharactersNew::characterData.end() ? row->second.buttonIconSpriteName : "";
}
} // namespace

void CelebrationPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("boxParent", boxParent);
    v("chestPrefab", chestPrefab);
    v("superChestPrefab", superChestPrefab);
    v("miniChestPrefab", miniChestPrefab);
    v("rewardCoins", rewardCoins);
    v("rewardKey", rewardKey);
    v("rewardPowerupScoreBooster", rewardPowerupScoreBooster);
    v("rewardPowerupHeadstart2000", rewardPowerupHeadstart2000);
    v("rewardLabelTemplate", rewardLabelTemplate);
    v("tapToStartLabelPrefab", tapToStartLabelPrefab);
    v("superChestEffectPrefab", superChestEffectPrefab);
    v("_NewHighScoreHandlerPrefab", _NewHighScoreHandlerPrefab);
    v("GlowEffect", GlowEffect);
    v("openButton", openButton);
    v("continueButton", continueButton);
    v("watchDoubleButton", watchDoubleButton);
    v("watchDoublePrefab", watchDoublePrefab);
    v("doubleLabe", doubleLabe);
    v("doubleScriptLabel", doubleScriptLabel);
    v("_backgroundWidget", _backgroundWidget);
    v("unlockIcon", unlockIcon);
    v("_rewardLocalPosition", _rewardLocalPosition);
    v("_rewardStartScale", _rewardStartScale);
    v("_rewardEndScale", _rewardEndScale);
    v("_rewardStartRotation", _rewardStartRotation);
    v("_rewardSpin", _rewardSpin);
    v("_boxScale", _boxScale);
    v("_boxRotation", _boxRotation);
    v("_outOfScreenPosition", _outOfScreenPosition);
    v("SUPERBOX_EFFECT_POSITION", SUPERBOX_EFFECT_POSITION);
    v("_continueLabelPosition", _continueLabelPosition);
    v("_continueHighestscoreLabelPosition", _continueHighestscoreLabelPosition);
    v("_labelPosition", _labelPosition);
    v("_labelPositionUnlock", _labelPositionUnlock);
}

void CelebrationPopupNew::Init() {
    UIBaseScreenNew::Init();
    // The handlers capture a Ref and test it on each event, so they do not depend on a bare this
    // pointer staying valid.
    engine::Ref<CelebrationPopupNew> me(this);
    if (openButton) {
        engine::UIEventListener::get(*openButton).pressed.subscribe([me](engine::GameObject&, bool down) {
            if (me && me->ButtonOn(me->openButton)) {
                down ? me->OnPressed() : me->OnReleased();
            }
        });
        // A click without a press first (a pressed key, the bot) opens the box as well.
        engine::UIEventListener::get(*openButton).clicked.subscribe([me](engine::GameObject&) {
            // When a click follows a normal press and release, OnReleased has already switched
            // openButton off, so the box is not opened a second time.
            if (me && me->ButtonOn(me->openButton)) {
                me->OnPressed();
                me->OnReleased();
            }
        });
    }
    if (continueButton) {
        engine::UIEventListener::get(*continueButton).clicked.subscribe([me](engine::GameObject&) {
            if (me) {
                me->SkipNow();
                // Assigned rather than simply set to true: during the reveal a tap only
                // fast-forwards, and must not also dismiss the reward once the wait begins.
                me->skipWaitBackButtonPressed = me->isWaitingForInput;
            }
        });
    }
    if (GlowEffect) {
        const engine::Color c = GlowEffect->color();
        // Has to be read before SetGlowColor first writes to the sprite, since that replaces the
        // sprite's alpha, with 0 for black.
        glowTint_ = {c.r, c.g, c.b, c.a};
    }
}

void CelebrationPopupNew::Show() {
    UIBaseScreenNew::Show();
    // Routines from an earlier showing would otherwise carry on and change the state that is set
    // up below.
    stopRoutines();
    // Saved before it is overwritten; Hide puts this value back.
    _timeScaleBeforeCelebrationPopup = engine::Time::timeScale();
    engine::Time::setTimeScale(1);
    if (GlowEffect) {
        GlowEffect->gameObject().setActive(false);
    }
    SetupCelebrationScreen();
}

void CelebrationPopupNew::Hide() {
    // Stopped before the time scale is restored, so that no routine sets it again and SkipNow
    // finds fast-forwarding disallowed.
    stopRoutines();
    engine::Time::setTimeScale(_timeScaleBeforeCelebrationPopup);
    UIBaseScreenNew::Hide();
}

void CelebrationPopupNew::SetupCelebrationScreen() {
    auto* models = UIModelControllerNew::Instance();
    if (boxParent && models && models->CelebrationPopupAnchor) {
        boxParent->transform().setPosition(models->CelebrationPopupAnchor->transform().position());
    }
    // A showing cut short by a hide leaves its reward's pieces behind; start clean.
    if (_currentReward >= 0 && _currentReward < static_cast<int>(rewardsToUnlock.size())) {
        // Has to run before the list is replaced, because _currentReward still indexes the old
        // one. When _FinishOpening leads here the reward has been cleaned up already, and this
        // second pass finds its handles empty.
        CleanUpReward(rewardsToUnlock[static_cast<std::size_t>(_currentReward)]);
    }
    rewardsToUnlock = RewardManagerNew::GetRewardsToUnlockForCelebration();
    if (doubleLabe) {
        doubleLabe->setText(Strings::Get(LanguageKey::UI_POPUP_CELEBRATION_DOUBLE));
    }
    if (doubleScriptLabel) {
        doubleScriptLabel->setText(Strings::Get(LanguageKey::UI_POPUP_CELEBRATION_DOUBLE_DESCRIPT));
    }
    _numberOfRewards = static_cast<int>(rewardsToUnlock.size());
    celebrationHasStarted = false;
    _isFingerPressed = false;
    // With nothing to celebrate the popup closes before any slot is built. Everything below may
    // therefore use slots.front() and rewardsToUnlock.front() without a check.
    if (_numberOfRewards == 0) {
        anotherReward = false;
        SetButton(openButton, false);
        CloseSelf();
        return;
    }
    anotherReward = _numberOfRewards != 1;
    _currentReward = 0;

    SetButton(openButton, true);
    SetButton(continueButton, true);
    ShowDoublePanel(false);
    destroyObject(tapToStartGo);
    if (engine::GameObject* hint = MakeFrom(tapToStartLabelPrefab, &LooseParent())) {
        tapToStartGo = engine::Ref<engine::GameObject>(hint);
        hint->transform().setLocalPosition(_continueLabelPosition);
        tapToStartLabel = engine::Ref<engine::UILabel>(hint->getComponentInChildren<engine::UILabel>(true));
        if (tapToStartLabel) {
            // Stays invisible until it has a text: either the box branch at the end of this method
            // shows it, or _ShowReward fades it in with the continue prompt.
            tapToStartLabel->setAlpha(0);
        }
        if (auto* panel = hint->getComponent<engine::UIPanel>()) {
            panel->setDepth(BackgroundDepth() + 1);
        }
    }

    // Also destroys the chest effect, which lives under the first slot, so the effect is made anew
    // further down for each queue.
    ClearSlots();
    for (int i = 0; i < _numberOfRewards; ++i) {
        engine::GameObject* slot =
            &engine::Engine::current().createObject("Slot" + std::to_string(i), boxParent.get());
        // The first slot is the stage where every reward is opened. The others share one waiting
        // place, because NextBox moves a box to the first slot and leaves its old slot where it
        // is.
        slot->transform().setLocalPosition(i == 0 ? FIRST_SLOT_POSITION
                                                  : FIRST_SLOT_POSITION + OTHER_SLOT_OFFSET);
        // The interface is drawn flat, so distance alone does not hide the waiting boxes.
        slot->setActive(i == 0);
        slots.emplace_back(slot);
    }
    for (int i = 0; i < _numberOfRewards; ++i) {
        const Origin origin = rewardsToUnlock[static_cast<std::size_t>(i)].CelebrationRewardOriginNew;
        const engine::TemplateRef* source = origin == Origin::ChestMini    ? &miniChestPrefab
                                            : origin == Origin::SuperChest ? &superChestPrefab
                                            : origin == Origin::ChestNew   ? &chestPrefab
                                                                           : nullptr;
        engine::GameObject* box =
            source ? MakeFrom(*source, slots[static_cast<std::size_t>(i)].get()) : nullptr;
        if (box) {
            box->transform().setLocalScale(_boxScale);
            box->transform().setLocalEulerAngles(_boxRotation);
            if (boxParent) {
                box->setLayerRecursively(boxParent->layer());
            }
        }
        // Pushed even when null, so that index i here always matches index i in rewardsToUnlock.
        // The empty entry is also what tells IsTwoStepsCelebration that there is nothing to tap
        // open.
        _celebrationRewardContainer.emplace_back(box);
    }
    SetGlowColor(engine::Color(0, 0, 0, 1));

    if (superChestEffectPrefab.empty()) {
        engine::Log::error("CelebrationPopupNew ERROR: superChestEffectPrefab is not assigned");
    } else if (!_containerEffect) {
        if (engine::GameObject* effect = MakeFrom(superChestEffectPrefab, slots.front().get())) {
            effect->transform().setPosition(SUPERBOX_EFFECT_POSITION);
            _containerEffect = engine::Ref<SuperChestEffectNew>(effect->getComponent<SuperChestEffectNew>());
            if (!_containerEffect) {
                engine::Log::error("CelebrationPopupNew ERROR: unable to find SuperChestEffectNew component "
                                   "on superChestEffectPrefab");
            }
        }
    }
    const CelebrationRewardNew& first = rewardsToUnlock.front();
    ToggleSuperChestEffect(first.CelebrationRewardOriginNew);
    UpdateGui(first);
    // UpdateGui goes by the reward's origin, this test by whether a box was really made. A chest
    // whose prefab is not assigned therefore plays straight away instead of waiting for a tap on
    // nothing.
    if (IsTwoStepsCelebration(0)) {
        if (tapToStartLabel) {
            tapToStartLabel->setText(Strings::Get(LanguageKey::CELEBRATION_POPUP_OPEN));
            tapToStartLabel->setAlpha(1);
        }
        run(BoxIdleAnimCoroutine(slots.front()));
    } else {
        OnReleased();
    }
}

// Sets the open button to suit the reward's origin and, for a high score, builds its handler
// object, which CleanUpReward destroys later. An origin that matches none of the branches leaves
// the buttons as the caller set them.
void CelebrationPopupNew::UpdateGui(const CelebrationRewardNew& reward) {
    const Origin origin = reward.CelebrationRewardOriginNew;
    if (hasBox(origin)) {
        ResetStripeBackground();
        SetButton(openButton, true);
    } else if (isUnlock(origin)) {
        ResetStripeBackground();
        SetButton(openButton, false);
    } else if (origin == Origin::NewHighScore) {
        ResetStripeBackground();
        SetButton(openButton, false);
        if (engine::GameObject* made = MakeFrom(_NewHighScoreHandlerPrefab, &LooseParent())) {
            made->setLayerRecursively(LooseParent().layer());
            _currentNewHighScoreHandler =
                engine::Ref<NewHighScoreHandlerNew>(made->getComponent<NewHighScoreHandlerNew>());
            if (!_currentNewHighScoreHandler) {
                // Nothing else keeps a handle to this object, so without the expected component it
                // has to go at once.
                engine::Engine::current().destroy(*made);
            }
        }
    }
}

// Further presses are ignored until _isFingerPressed is cleared for the next reward, so the down
// clip is not restarted. Raising stopIdleAnim lets BoxIdleAnimCoroutine bring the slot back to
// rest.
void CelebrationPopupNew::OnPressed() {
    if (_isFingerPressed) {
        return;
    }
    _isFingerPressed = true;
    stopIdleAnim = true;
    if (IsTwoStepsCelebration(_currentReward)) {
        playClip(Box(_currentReward), kDownClip);
    }
}

// The single way into a reveal, also called without a press for rewards that have no box.
// celebrationHasStarted stays set until _FinishOpening clears it, so extra releases during the
// reveal or the wait change nothing.
void CelebrationPopupNew::OnReleased() {
    if (celebrationHasStarted) {
        return;
    }
    SetButton(openButton, false);
    if (_containerEffect) {
        _containerEffect->StopEffect();
    }
    run(AnimateAlpha(tapToStartLabel, 0.5f, 0.0f));
    // Set before the reveal starts so that a second release cannot start the same reward twice,
    // which would also pay it twice.
    celebrationHasStarted = true;
    run(_ShowReward(_currentReward));
}

// Works only while _ShowReward allows it, from the start of the reward's growth until the continue
// prompt. Unlocks and high scores do not set the flag and so play at normal speed.
void CelebrationPopupNew::SkipNow() {
    if (_maySetTimeScale) {
        engine::Time::setTimeScale(kFastForward);
    }
}

// The checks here do not exclude one another, so a single key press can open the box and ask for
// fast-forward. While the popup waits for input the open branch starts nothing, because
// celebrationHasStarted still holds. True tells the caller that the key was used, even if nothing
// changed.
bool CelebrationPopupNew::OnBackKey() {
    if (!isActive) {
        return false;
    }
    if (ButtonOn(openButton)) {
        OnPressed();
        OnReleased();
    }
    if (ButtonOn(continueButton)) {
        SkipNow();
    }
    if (isWaitingForInput) {
        skipWaitBackButtonPressed = true;
    }
    return true;
}

bool CelebrationPopupNew::OnMainKey() {
    // Return is a tap: it opens the box or continues, and fast-forwards only a reveal
    // already under way.
    if (!isActive) {
        return false;
    }
    // Tested first because _ShowReward has switched both buttons on by the time it waits, so the
    // later branches would otherwise catch the key.
    if (isWaitingForInput) {
        skipWaitBackButtonPressed = true;
    } else if (ButtonOn(openButton) && !celebrationHasStarted) {
        OnPressed();
        OnReleased();
    } else if (ButtonOn(continueButton)) {
        SkipNow();
    }
    return true;
}

// A finger lifted while the app was paused may never be reported, so coming back counts as the
// release. If the reveal is already running, OnReleased ignores it.
void CelebrationPopupNew::onApplicationPause(bool paused) {
    if (!paused && _isFingerPressed && isActive) {
        OnReleased();
    }
}

// Two steps means a tap to open and a tap to continue. The answer turns false once CleanUpReward
// has destroyed the box, so ask before that.
bool CelebrationPopupNew::IsTwoStepsCelebration(int index) const {
    return Box(index) != nullptr;
}

engine::TemplateRef CelebrationPopupNew::ChooseRewardPrefab(const CelebrationRewardNew& reward) const {
    if (reward.rewardType == Type::keys) {
        return rewardKey;
    }
    if (reward.rewardType == Type::powerup && reward.powerupType == PropTypeNew::scorebooster) {
        return rewardPowerupScoreBooster;
    }
    if (reward.rewardType == Type::powerup && reward.powerupType == PropTypeNew::headstart2000) {
        return rewardPowerupHeadstart2000;
    }
    // Everything else that reaches this point, symbols and the remaining powerups included, is
    // shown with the coin model.
    return rewardCoins;
}

void CelebrationPopupNew::ToggleSuperChestEffect(CelebrationRewardOriginNew origin) {
    if (!_containerEffect) {
        return;
    }
    if (origin == Origin::SuperChest) {
        _containerEffect->FastForwardEffect(3);
        _containerEffect->StartEffect();
    } else {
        _containerEffect->StopEffect();
    }
}

// Runs one reward from reveal to dismissal. The movements are started with run and not awaited, so
// the pauses between them set the rhythm while several animations overlap.
engine::Routine CelebrationPopupNew::_ShowReward(int index) {
    if (index < 0 || index >= _numberOfRewards) {
        co_return;
    }
    // Copied, because the routine is suspended many times and a reference into rewardsToUnlock
    // would dangle if the list were replaced meanwhile.
    const CelebrationRewardNew reward = rewardsToUnlock[static_cast<std::size_t>(index)];
    const Origin origin = reward.CelebrationRewardOriginNew;
    const bool unlock = isUnlock(origin);
    if (unlock || origin == Origin::NewHighScore) {
        RevealUnlock(reward);
    } else {
        if (GlowEffect) {
            GlowEffect->gameObject().setActive(true);
        }
        // Goes into the first slot whatever the index, since that is where NextBox brings each
        // box.
        if (engine::GameObject* made = MakeFrom(ChooseRewardPrefab(reward), slots.front().get())) {
            _rewardObject = engine::Ref<engine::GameObject>(made);
            made->transform().setLocalPosition(_rewardLocalPosition);
            made->transform().setLocalScale(_rewardStartScale);
            made->transform().setLocalEulerAngles(_rewardStartRotation);
            if (boxParent) {
                made->setLayerRecursively(boxParent->layer());
            }
        }
        playSound(kChestOpenSound);
        const bool twoStep = IsTwoStepsCelebration(index);
        engine::Ref<engine::GameObject> box(Box(index));
        if (twoStep && clipOf(box.get(), kUpClip)) {
            playClip(box.get(), kUpClip);
            // Holds the reward back until the lid clip is half played. The box and its clip are
            // looked up again on each pass, because the box may be destroyed while the routine is
            // suspended.
            while (box && clipOf(box.get(), kUpClip) && clipOf(box.get(), kUpClip)->normalizedTime() < 0.5f) {
                co_await engine::nextFrame();
            }
        }
        _maySetTimeScale = true;
        // Growing takes 2 seconds and spinning 4, but the pauses below add up to 0.5 + 1.3 = 1.8
        // seconds. The label is therefore made while both are still running.
        run(Scale(_rewardObject, 2.0f, _rewardEndScale));
        if (twoStep) {
            run(Move(box, 0.7f, _outOfScreenPosition));
        }
        run(Rotate(_rewardObject, 4.0f, _rewardSpin));
        co_await engine::seconds(0.5f);
        run(AnimateColor(1.5f, engine::Color(1, 1, 1, 1)));
        if (GlowEffect) {
            // The long duration makes this an effectively endless turn that runs until
            // stopRoutines. Rotate applies half the angle from the start, here 135000 degrees or
            // 375 whole turns, so the glow does not visibly jump.
            run(Rotate(engine::Ref<engine::GameObject>(&GlowEffect->gameObject()), 3000.0f, {0, 0, -270000}));
        }
        co_await engine::seconds(1.3f);
    }

    InitRewardLabelTemplate(reward);
    // InitRewardLabelTemplate has switched the high score's label off, so there is nothing to fade
    // in.
    if (reward.rewardType != Type::highscore) {
        run(AnimateAlpha(celPopLabelTemple, 0.2f, 1.0f));
    }
    co_await engine::seconds(0.5f);

    if (reward.rewardType == Type::coins) {
        // For small amounts the count takes 0.5 + 1.5 = 2 seconds and fits in the wait below. At
        // 100000 coins it takes 0.5 + 4 = 4.5 seconds and can still be running when the continue
        // prompt appears.
        run(CountUpCoins(reward.amount, celPopLabelTemple));
        co_await engine::seconds(2.5f);
    } else if (!unlock) {
        co_await engine::seconds(1.0f);
    }

    run(AnimateColor(0.5f, engine::Color(0, 0, 0, 1)));
    // Paid before the wait for a tap, so closing the popup during that wait does not lose the
    // reward.
    PayoutReward(reward);
    ShowDoublePanel(false);
    SetButton(openButton, true);
    SetButton(continueButton, true);
    canDoubleReward.reset();
    if (!unlock) {
        co_await engine::seconds(1.0f);
    }

    if (tapToStartGo) {
        tapToStartGo->transform().setLocalPosition(
            origin == Origin::NewHighScore ? _continueHighestscoreLabelPosition : _continueLabelPosition);
    }
    if (tapToStartLabel) {
        tapToStartLabel->setText(Strings::Get(LanguageKey::CELEBRATION_POPUP_CONTINUE));
    }
    run(AnimateAlpha(tapToStartLabel, 0.5f, 1.0f));
    // Fast-forward is disallowed before the time scale goes back to 1, so that a late tap cannot
    // leave the game running fast.
    _maySetTimeScale = false;
    engine::Time::setTimeScale(1);
    isWaitingForInput = true;
    skipWaitBackButtonPressed = false;
    // The tap that continues is a release in a later frame than the one that got here.
    co_await engine::nextFrame();
    // A release anywhere on the screen continues, not just one on continueButton. The flag carries
    // the same request from the button and from the keys.
    while (!engine::Input::getMouseButtonUp(0) && !skipWaitBackButtonPressed) {
        co_await engine::nextFrame();
    }
    skipWaitBackButtonPressed = false;
    // Must come before _FinishOpening, because the cleanup finds the box through _currentReward
    // and NextBox moves that on.
    CleanUpReward(reward);
    _FinishOpening();
}

// Shows an unlocked character or helmet on the model stage and keeps unlockIcon ready as a
// replacement. CleanUpReward takes both away again.
void CelebrationPopupNew::RevealUnlock(const CelebrationRewardNew& reward) {
    auto* models = UIModelControllerNew::Instance();
    auto* icon = unlockIcon ? unlockIcon->getComponent<engine::UISprite>() : nullptr;
    using Screen = UIModelControllerNew::ModelScreen;
    engine::GameObject* model = nullptr;
    switch (reward.CelebrationRewardOriginNew) {
    case Origin::CharacterUnlock:
        if (models) {
            model = models->ShowCharacterInCelebration(reward.characterType, reward.characterThemeIndex,
                                                       Screen::CelebrationCharacterUnlock);
        }
        if (icon) {
            icon->setAtlas("Characters");
            icon->setSpriteName(iconOfCharacter(reward.characterType, reward.characterThemeIndex));
        }
        break;
    case Origin::HelmetUnlock:
    case Origin::NewHighScore: {
        const bool highScore = reward.CelebrationRewardOriginNew == Origin::NewHighScore;
        if (models) {
            // A high score shows the helmet the player is wearing now, not the helmType stored in
            // the reward.
            model = models->ActivateCelebrationHelmWithStripes(
                highScore ? PlayerInfoNew::Instance().currentHelmet() : reward.helmType,
                highScore ? Screen::CelebrationHighScore : Screen::CelebrationHelmUnlock);
        }
        if (icon) {
            icon->setAtlas(highScore ? "Main" : "Props");
            icon->setSpriteName(highScore ? "star" : "icon_upgrades_helmet");
        }
        break;
    }
    default:
        break;
    }
    // The character's model stands where its picture would; the picture is for a scene
    // without the model stage.
    const bool boardOnlyAsPicture = reward.CelebrationRewardOriginNew == Origin::HelmetUnlock &&
                                    !HelmetModelPreviewFactoryNew::Instance();
    if (unlockIcon) {
        // The picture appears when no model came back, and also for a helmet unlock without a
        // HelmetModelPreviewFactoryNew, even if a model was returned.
        unlockIcon->setActive(model == nullptr || boardOnlyAsPicture);
    }
    playSound(kUnlockSound);
}

// Replaces any earlier label with a fresh one and fills it according to the reward's type. If the
// template gives no usable label the handle stays empty, and the routines that take it check for
// that.
void CelebrationPopupNew::InitRewardLabelTemplate(const CelebrationRewardNew& reward) {
    if (celPopLabelTemple) {
        engine::Engine::current().destroy(celPopLabelTemple->gameObject());
        celPopLabelTemple = {};
    }
    engine::GameObject* made = MakeFrom(rewardLabelTemplate, &LooseParent());
    auto* label = made ? made->getComponent<CelebrationPopupLabelTemplateNew>() : nullptr;
    if (!label) {
        if (made) {
            engine::Engine::current().destroy(*made);
        }
        return;
    }
    celPopLabelTemple = engine::Ref<CelebrationPopupLabelTemplateNew>(label);
    made->transform().setLocalPosition(isUnlock(reward.CelebrationRewardOriginNew) ? _labelPositionUnlock
                                                                                   : _labelPosition);
    label->Init(BackgroundDepth());
    for (engine::UILabel* text : {label->bigLabel.get(), label->subLabel.get()}) {
        if (text) {
            // Coloured before the Setup calls below: these colours have alpha 1, and applying them
            // later would show a big label that was faded out for AnimateAlpha.
            text->setColor(engine::Color(0, 0, 0, 1));
            text->setEffectColor(engine::Color(1, 1, 1, 1));
        }
    }
    switch (reward.rewardType) {
    case Type::coins:
        label->SetupCoins();
        break;
    case Type::powerup:
        label->SetupPowerup(reward.powerupType, reward.amount);
        break;
    case Type::symbol:
        label->SetupSymbol(reward.characterType, reward.amount);
        // Progress for the symbols task is counted here, when the label is made, while the symbols
        // themselves are credited in PayoutReward.
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::Symbols, reward.amount, -1);
        break;
    case Type::keys:
        label->SetupKeys(reward.amount);
        break;
    case Type::specialHelm: {
        auto helm = HelmetsNew::helmData.find(reward.helmType);
        label->SetupEventSpecialHelm(helm != HelmetsNew::helmData.end() ? Strings::Get(helm->second.name)
                                                                        : "");
        break;
    }
    case Type::character: {
        // Themes count from 1, so an index of 0 means the character itself. A theme that is not
        // found falls back to the character's own name, and an unknown character to NULL_.
        auto theme =
            reward.characterThemeIndex >= 1
                ? CharacterThemesNew::GetThemeForCharacter(reward.characterType, reward.characterThemeIndex)
                : std::nullopt;
        auto row = CharactersNew::characterData.find(reward.characterType);
        const LanguageKey name = theme                                       ? theme->title
                                 : row != CharactersNew::characterData.end() ? row->second.name
                                                                             : LanguageKey::NULL_;
        label->SetupCharacter(Strings::Get(name));
        break;
    }
    case Type::highscore:
        // The object is switched off but still held in celPopLabelTemple, so CleanUpReward
        // destroys it like any other label.
        made->setActive(false);
        break;
    default:
        break;
    }
}

// Credits the reward to the player's profile and then reports it as paid. Coins have no case here
// because CountUpCoins has credited them already; adding one would pay them twice. The save at the
// end covers those coins as well.
void CelebrationPopupNew::PayoutReward(const CelebrationRewardNew& reward) {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    switch (reward.rewardType) {
    case Type::powerup:
        profile.IncreaseUpgradeAmount(reward.powerupType, reward.amount);
        break;
    case Type::symbol:
        profile.CollectSymbol(reward.characterType, reward.amount);
        break;
    case Type::keys: {
        // Summed in 64 bits so that the addition cannot overflow: 2147483640 keys plus 10 give
        // 2147483650, which the clamp below cuts to 2147483647.
        const long long keys = static_cast<long long>(profile.amountOfKeys()) + reward.amount;
        profile.amountOfKeys(static_cast<int>(std::clamp<long long>(keys, 0, INT32_MAX)));
        break;
    }
    // The screen controller takes over this payout when there is one. Both paths return early, so
    // the shared report and save below are not run for a top run.
    case Type::topRun:
        if (auto* ui = UIScreenControllerNew::Instance()) {
            ui->PayoutCelebrationReward(reward);
        } else {
            RewardManagerNew::RewardPayedOut(reward);
        }
        return;
    default:
        break;
    }
    RewardManagerNew::RewardPayedOut(reward);
    profile.SaveIfDirty();
}

// Removes everything that belongs to the current reward, and may be repeated because each handle
// is cleared after its object is destroyed.
void CelebrationPopupNew::CleanUpReward(const CelebrationRewardNew& reward) {
    isWaitingForInput = false;
    ShowDoublePanel(false);
    const Origin origin = reward.CelebrationRewardOriginNew;
    // These are the origins for which RevealUnlock turned models on, so the model stage is left
    // alone for the rest.
    if (origin == Origin::CharacterUnlock || origin == Origin::NewHighScore ||
        origin == Origin::HelmetUnlock) {
        if (auto* models = UIModelControllerNew::Instance()) {
            models->DeactivateCelebrationPopupModels();
        }
    }
    if (unlockIcon) {
        unlockIcon->setActive(false);
    }
    destroyObject(_rewardObject);
    if (celPopLabelTemple) {
        engine::Engine::current().destroy(celPopLabelTemple->gameObject());
        celPopLabelTemple = {};
    }
    if (_currentReward >= 0 && _currentReward < static_cast<int>(_celebrationRewardContainer.size())) {
        // The box is destroyed but its empty entry stays, because removing it would shift the
        // indexes of the rewards still to come.
        destroyObject(_celebrationRewardContainer[static_cast<std::size_t>(_currentReward)]);
    }
    if (_currentNewHighScoreHandler) {
        engine::Engine::current().destroy(_currentNewHighScoreHandler->gameObject());
        _currentNewHighScoreHandler = {};
    }
}

void CelebrationPopupNew::_FinishOpening() {
    // Cleared before NextBox runs, since for a reward without a box it calls OnReleased, which
    // would return at once while the flag is set.
    celebrationHasStarted = false;
    _isFingerPressed = false;
    if (anotherReward) {
        run(NextBox());
        return;
    }
    ClearSlots();
    ResetStripeBackground();
    SetButton(continueButton, true);
    SetButton(openButton, false);
    destroyObject(tapToStartGo);
    // The label belonged to the hint object destroyed just above.
    tapToStartLabel = {};
    // With rewards still pending and canShowMultipleQueuedCelebrations set, the popup starts over
    // with a new list instead of closing. With none pending the flag is reset, and with the flag
    // off the pending rewards stay for a later showing.
    const bool pendingLeft = !PlayerInfoNew::Instance().pendingRewards().empty();
    if (!pendingLeft) {
        RewardManagerNew::canShowMultipleQueuedCelebrations = false;
    } else if (RewardManagerNew::canShowMultipleQueuedCelebrations) {
        SetupCelebrationScreen();
        return;
    }
    CloseSelf();
}

engine::Routine CelebrationPopupNew::NextBox() {
    engine::Time::setTimeScale(1);
    ++_currentReward;
    // With three rewards, moving to index 1 compares 1 with 2 and leaves anotherReward set. Moving
    // to index 2 clears it, so _FinishOpening ends the queue after that reward.
    if (_currentReward >= _numberOfRewards - 1) {
        anotherReward = false;
    }
    if (_currentReward >= _numberOfRewards) {
        co_return;
    }
    // A reference is enough here, as its last use comes before the first wait.
    const CelebrationRewardNew& reward = rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
    UpdateGui(reward);
    if (GlowEffect) {
        GlowEffect->gameObject().setActive(false);
    }
    SetGlowColor(engine::Color(0, 0, 0, 1));
    ToggleSuperChestEffect(reward.CelebrationRewardOriginNew);
    // UpdateGui may just have switched the button on for a chest. It stays off until the box has
    // slid into place, so that the box cannot be opened on the way.
    SetButton(openButton, false);
    if (!IsTwoStepsCelebration(_currentReward)) {
        OnReleased();
        co_return;
    }
    engine::Ref<engine::GameObject> box(Box(_currentReward));
    // The box's own slot is inactive, so it has to move under the first slot to be seen. Move then
    // slides it to that slot's origin.
    box->setParent(slots.front().get(), true);
    run(Move(box, 0.35f, glm::vec3(0)));
    if (tapToStartLabel) {
        tapToStartLabel->setText(Strings::Get(LanguageKey::CELEBRATION_POPUP_OPEN));
        tapToStartLabel->setAlpha(1);
    }
    // The idle motion moves the slot while Move moves the box inside it, so the two do not
    // overwrite each other.
    run(BoxIdleAnimCoroutine(slots.front()));
    // The same 0.35 seconds as the slide above; change both together.
    co_await engine::seconds(0.35f);
    SetButton(openButton, true);
}

// Credits the full amount before its first wait, so the rising number is only for show and
// stopping it midway loses no coins. The sum is made in 64 bits and clamped, as for keys in
// PayoutReward.
engine::Routine CelebrationPopupNew::CountUpCoins(int amount,
                                                  engine::Ref<CelebrationPopupLabelTemplateNew> label) {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    const long long coins = static_cast<long long>(profile.amountOfCoins()) + amount;
    profile.amountOfCoins(static_cast<int>(std::clamp<long long>(coins, 0, INT32_MAX)));
    // Larger wins count for longer, within limits: 20000 coins give 1.5 + 2.5 * 0.2 = 2 seconds,
    // and 100000 or more give 4. A negative amount is treated as 0 for the timing.
    const float countTime = 1.5f + 2.5f * std::min(std::max(amount, 0) / 100000.0f, 1.0f);
    co_await engine::seconds(0.5f);
    float f = 0;
    bool more = true;
    while (more) {
        // Read before f moves on, so the pass that reaches 1 is followed by a final one that
        // writes the full amount and ends without another wait.
        more = f < 1;
        f = std::clamp(f + engine::Time::deltaTime() / countTime, 0.0f, 1.0f);
        // Eases in and out. At f = 0.25 this gives 0.1875 - 0.03125 = 0.15625, so a win of 1000
        // coins shows 156.
        const double k = 3.0 * f * f - 2.0 * f * f * f;
        // A tap can dismiss the reward and destroy its label while the count is running. The loop
        // then carries on without it and still reports the coins below.
        if (label) {
            label->UpdateCoins(roundHalfEven(k * amount));
        }
        if (more) {
            co_await engine::nextFrame();
        }
    }
    TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::EarnCoin, amount, -1);
}

// Bobs the slot up and down until stopIdleAnim is raised, then eases it back to the height it
// started from, so that the next reward finds the slot in its proper place.
engine::Routine CelebrationPopupNew::BoxIdleAnimCoroutine(engine::Ref<engine::GameObject> slot) {
    if (!slot) {
        co_return;
    }
    const glm::vec3 base = slot->transform().localPosition();
    stopIdleAnim = false;
    float t = engine::Random::range(0.0f, 6.0f);
    while (!stopIdleAnim && slot) {
        t += engine::Time::deltaTime();
        glm::vec3 p = slot->transform().localPosition();
        // Worked out from the stored base and not added to the last height, so errors do not build
        // up. The slot swings 10 units either way, once in about 3.1 seconds.
        p.y = base.y + 10.0f * std::sin(2.0f * t);
        slot->transform().setLocalPosition(p);
        co_await engine::nextFrame();
    }
    while (slot) {
        glm::vec3 p = slot->transform().localPosition();
        const float step = 20.0f * engine::Time::deltaTime();
        // Returns at 20 units per second, so from the full 10 units it takes half a second. max
        // and min stop the step at the base and prevent overshooting.
        p.y = p.y > base.y ? std::max(base.y, p.y - step) : std::min(base.y, p.y + step);
        slot->transform().setLocalPosition(p);
        // The tolerance grows with the size of the coordinates. The tiny second term keeps it
        // above zero when both heights are 0.
        const float tolerance = std::max(1e-6f * std::max(std::abs(p.y), std::abs(base.y)),
                                         8.0f * std::numeric_limits<float>::denorm_min());
        if (std::abs(p.y - base.y) <= tolerance) {
            break;
        }
        co_await engine::nextFrame();
    }
}

// Fades from whatever alpha the label has now, so a fade begun midway does not jump. The label is
// tested again after each wait, because the reward may have been cleaned up in between.
engine::Routine CelebrationPopupNew::AnimateAlpha(engine::Ref<CelebrationPopupLabelTemplateNew> label,
                                                  float duration, float target) {
    if (!label) {
        co_return;
    }
    const float from = label->Alpha();
    for (float f = 0;;) {
        f = advance(f, duration);
        if (!label) {
            co_return;
        }
        label->Alpha(from + (target - from) * f);
        if (f >= 1) {
            co_return;
        }
        co_await engine::nextFrame();
    }
}

// The same fade for a plain UILabel, used for the tap prompt, which _FinishOpening can destroy.
engine::Routine CelebrationPopupNew::AnimateAlpha(engine::Ref<engine::UILabel> label, float duration,
                                                  float target) {
    if (!label) {
        co_return;
    }
    const float from = label->alpha();
    for (float f = 0;;) {
        f = advance(f, duration);
        if (!label) {
            co_return;
        }
        label->setAlpha(from + (target - from) * f);
        if (f >= 1) {
            co_return;
        }
        co_await engine::nextFrame();
    }
}

engine::Routine CelebrationPopupNew::AnimateColor(float duration, engine::Color target) {
    // Starts from the stored colour and not from the sprite, whose own colour is the tint with a
    // scaled alpha.
    const engine::Color from = glowColor_;
    for (float f = 0;;) {
        f = advance(f, duration);
        SetGlowColor(engine::Color(from.r + (target.r - from.r) * f, from.g + (target.g - from.g) * f,
                                   from.b + (target.b - from.b) * f, from.a + (target.a - from.a) * f));
        if (f >= 1) {
            co_return;
        }
        co_await engine::nextFrame();
    }
}

engine::Routine CelebrationPopupNew::Scale(engine::Ref<engine::GameObject> object, float duration,
                                           glm::vec3 target) {
    if (!object) {
        co_return;
    }
    const glm::vec3 from = object->transform().localScale();
    for (float f = 0; object;) {
        f = advance(f, duration);
        // A cosine ease that is slow at both ends: f = 0 gives 0, 0.25 gives about 0.15, 0.5 gives
        // 0.5 and 1 gives 1.
        const float k = 0.5f + 0.5f * std::cos(glm::pi<float>() + glm::pi<float>() * f);
        object->transform().setLocalScale(from + (target - from) * k);
        if (f >= 1) {
            co_return;
        }
        co_await engine::nextFrame();
    }
}

engine::Routine CelebrationPopupNew::Rotate(engine::Ref<engine::GameObject> object, float duration,
                                            glm::vec3 angles) {
    if (!object) {
        co_return;
    }
    const glm::quat from = object->transform().localRotation();
    for (float f = 0; object;) {
        f = advance(f, duration);
        object->transform().setLocalRotation(from);
        // Each frame begins again from the stored rotation, so the turns do not accumulate. The
        // factor runs from 0.5 to 1, which means half of the angles is applied at the start and
        // the rest is spread over the duration, slowing towards the end.
        object->transform().rotate(angles * (0.5f + 0.5f * std::sin(glm::pi<float>() * f / 2)), true);
        if (f >= 1) {
            co_return;
        }
        co_await engine::nextFrame();
    }
}

engine::Routine CelebrationPopupNew::Move(engine::Ref<engine::GameObject> object, float duration,
                                          glm::vec3 target) {
    if (!object) {
        co_return;
    }
    const glm::vec3 from = object->transform().localPosition();
    for (float f = 0; object;) {
        f = advance(f, duration);
        // Follows the same curve as Scale, written with a sine: f = 0 gives (-1 + 1) / 2 = 0 and f
        // = 1 gives (1 + 1) / 2 = 1.
        const float k = (std::sin(glm::pi<float>() * (f - 0.5f)) + 1) / 2;
        object->transform().setLocalPosition(from + (target - from) * k);
        if (f >= 1) {
            // Written once more without arithmetic, so that rounding cannot leave the object
            // slightly off its target.
            object->transform().setLocalPosition(target);
            co_return;
        }
        co_await engine::nextFrame();
    }
}

// Keeps the routine's id so that stopRoutines can end it. A routine started in another way would
// go on after the popup is hidden.
void CelebrationPopupNew::run(engine::Routine routine) {
    routines_.push_back(startRoutine(std::move(routine)));
}

void CelebrationPopupNew::stopRoutines() {
    for (engine::RoutineId id : routines_) {
        stopRoutine(id);
    }
    routines_.clear();
    // A routine stopped midway cannot reset its own flags, so it is done here. Otherwise a
    // leftover _maySetTimeScale would let a tap speed up the game outside a reveal.
    isWaitingForInput = false;
    skipWaitBackButtonPressed = false;
    _maySetTimeScale = false;
}

void CelebrationPopupNew::ResetStripeBackground() {
    _stripeCoroutineRunning = false;
}

// Destroys what the slots hold before the slots themselves and clears each handle, the chest
// effect's included, so that SetupCelebrationScreen can build the next queue from nothing.
void CelebrationPopupNew::ClearSlots() {
    for (auto& box : _celebrationRewardContainer) {
        destroyObject(box);
    }
    _celebrationRewardContainer.clear();
    destroyObject(_rewardObject);
    if (_containerEffect) {
        engine::Engine::current().destroy(_containerEffect->gameObject());
        _containerEffect = {};
    }
    for (auto& slot : slots) {
        destroyObject(slot);
    }
    slots.clear();
}

void CelebrationPopupNew::ShowDoublePanel(bool shown) {
    if (watchDoublePrefab) {
        watchDoublePrefab->setActive(shown);
    }
}

void CelebrationPopupNew::SetButton(engine::Ref<engine::GameObject>& button, bool on) {
    if (button) {
        button->setActive(on);
    }
}

bool CelebrationPopupNew::ButtonOn(const engine::Ref<engine::GameObject>& button) const {
    return button && button->activeSelf();
}

void CelebrationPopupNew::SetGlowColor(const engine::Color& color) {
    // Stored even when there is no GlowEffect, because AnimateColor takes its starting point from
    // here.
    glowColor_ = color;
    if (GlowEffect) {
        // The colour acts as a brightness that scales the tint's alpha: black hides the glow and
        // white shows it in full. A grey of 0.5 with a tint alpha of 0.8 gives 0.4.
        const float brightness = std::max({color.r, color.g, color.b}) * color.a;
        GlowEffect->setColor(engine::Color(glowTint_.r, glowTint_.g, glowTint_.b, glowTint_.a * brightness));
    }
}

// Gives null for an unassigned or unavailable template, so every caller has to check the result.
engine::GameObject* CelebrationPopupNew::MakeFrom(const engine::TemplateRef& source,
                                                  engine::GameObject* parent) {
    if (source.empty()) {
        return nullptr;
    }
    auto made = source.get();
    return made ? engine::Engine::current().instantiate(*made, parent) : nullptr;
}

engine::GameObject& CelebrationPopupNew::LooseParent() {
    // The popup's loose widgets live under the popup itself, so that they hide and go
    // with it rather than outliving it on the overlay.
    return gameObject();
}

// Prefers the panel that holds the background widget, then the popup's own panel, then 0. The tap
// prompt and the reward label are placed relative to this depth so that they are drawn above the
// background.
int CelebrationPopupNew::BackgroundDepth() const {
    if (_backgroundWidget) {
        if (auto* panel = _backgroundWidget->gameObject().getComponentInParent<engine::UIPanel>()) {
            return panel->depth();
        }
    }
    auto* panel = gameObject().getComponent<engine::UIPanel>();
    return panel ? panel->depth() : 0;
}

engine::GameObject* CelebrationPopupNew::Slot(int index) const {
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(index)].get()
                                                                : nullptr;
}

// An index outside the list gives null just as a reward without a box does, so callers need no
// range check of their own.
engine::GameObject* CelebrationPopupNew::Box(int index) const {
    return index >= 0 && index < static_cast<int>(_celebrationRewardContainer.size())
               ? _celebrationRewardContainer[static_cast<std::size_t>(index)].get()
               : nullptr;
}

// Closing goes through the screen controller by name; without a controller the popup stays as it
// is.
void CelebrationPopupNew::CloseSelf() {
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->ClosePopup(kName);
    }
}
