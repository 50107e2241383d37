/*
 * Reveals the prizes of a granted chest one at a time. Show stops old routines, takes the grant,
 * rolls and pays the prizes, then starts a chain: InitChestBox plays the chest's entrance,
 * IEAutoOpenBox calls OnOpen at intervals, and OnOpen starts ShowReward, which ends in FinishOpen.
 * openCount is the number of prizes still to start, and openHasStarted blocks a second reveal
 * while one is running. When none remain, FinishOpen brings up the close button. Payment does not
 * depend on the reveals, which are display only.
 */
#include "game/progression/OpenBoxPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Strings.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/progression/ChestGrantNew.h"
#include "game/progression/ChestModelFactoryNew.h"
#include "game/progression/PrizeModel.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(OpenBoxPopupNew);

namespace {
constexpr const char* kChestOpenSound = "mirva_Qx_ChestOpen";
constexpr const char* kCardSound = "kapai_open";
constexpr int kMaskBits = 32;

void setShown(engine::GameObject* object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

// The prizes a run's chests reveal: bit i of the mask is the run's i-th chest, which
// takes rolled prize i, or the last one when the chest has fewer pools.
std::vector<PrizeEntryNew> runPrizes(const std::vector<PrizeEntryNew>& rolled, unsigned mask) {
    std::vector<PrizeEntryNew> prizes;
    // Without this check, size() - 1 below would wrap round.
    if (rolled.empty()) {
        return prizes;
    }
    for (int i = 0; i < kMaskBits; ++i) {
        if (mask & (1u << i)) {
            // With two rolled prizes and mask 5, chest 0 takes prize 0 and chest 2 takes prize 1.
            prizes.push_back(rolled[std::min(static_cast<std::size_t>(i), rolled.size() - 1)]);
        }
    }
    return prizes;
}
} // namespace

void OpenBoxPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("chestBox", chestBox);
    v("chestModelParent", chestModelParent);
    v("chestBoxAnimation", chestBoxAnimation);
    v("numberAnimation", numberAnimation);
    v("numberLabel", numberLabel);
    v("tapLabel", tapLabel);
    v("reward", reward);
    v("finishPanel", finishPanel);
    v("appearParticles", appearParticles);
    v("openParticles", openParticles);
    v("fireParticles", fireParticles);
    v("closeButton", closeButton);
    v("openButton", openButton);
}

void OpenBoxPopupNew::Init() {
    UIBaseScreenNew::Init();
    OpenCoinKeybox();
    // The handlers hold a Ref and test it, so a click after the popup is gone does nothing.
    engine::Ref<OpenBoxPopupNew> me(this);
    if (closeButton) {
        closeButton->clicked.subscribe([me] {
            if (me) {
                me->OnClosePopup();
            }
        });
    }
    // A tap on the chest reveals the next prize before the automatic opener does.
    if (openButton) {
        openButton->clicked.subscribe([me] {
            if (me && me->openCount > 0) {
                me->OnOpen();
            }
        });
    }
}

void OpenBoxPopupNew::Show() {
    UIBaseScreenNew::Show();
    // Routines are stopped and the close button hidden before InitPrize, which may start a new
    // routine or, with nothing to reveal, show the button again.
    stopRoutines();
    showClose(false);
    InitPrize();
    SetCurrentOpenBox();
}

void OpenBoxPopupNew::Hide() {
    stopRoutines();
    UIBaseScreenNew::Hide();
}

void OpenBoxPopupNew::InitPrize() {
    toReveal_.clear();
    revealsStarted_ = 0;
    openHasStarted = false;
    openCount = 0;
    // The grant is taken here, so this showing alone pays it.
    const auto grant = ChestGrantNew::Take();
    chestType = grant ? grant->kind : ChestTypeNew::None;
    const ChestNew* chest = grant ? PrizeModel::GetChest(grant->kind) : nullptr;
    if (grant && !chest) {
        engine::Log::error("There is not chest of " + ChestTypeName(grant->kind));
    }
    if (chest) {
        const std::vector<PrizeEntryNew> rolled = chest->Roll();
        // A GameNew grant picks prizes by its chest mask, so a mask of 0 reveals none; other kinds
        // reveal the whole roll.
        toReveal_ = grant->kind == ChestTypeNew::GameNew ? runPrizes(rolled, grant->chestMask) : rolled;
    }
    // Paid before any reveal starts, so hiding the popup midway costs the player nothing.
    for (const PrizeEntryNew& prize : toReveal_) {
        PrizeModel::PayoutChestPrize(prize);
    }
    openCount = static_cast<int>(toReveal_.size());
    if (finishPanel) {
        finishPanel->InitUIChestRewards(toReveal_);
    }
    if (numberLabel) {
        numberLabel->setText(std::to_string(openCount));
    }
    if (numberAnimation) {
        setShown(&numberAnimation->gameObject(), false);
    }
    if (tapLabel) {
        tapLabel->setText(Strings::Get(LanguageKey::CELEBRATION_POPUP_CONTINUE));
        tapLabel->setAlpha(0);
    }
    if (reward) {
        reward->gameObject().setActive(true);
        reward->transform().setLocalScale(glm::vec3(0));
    }
    setShown(chestBox.get(), true);
    showModel(chestType);
    if (toReveal_.empty()) {
        // Nothing granted (or nothing to reveal): only the way out is left.
        setShown(chestBox.get(), false);
        FinishOpen();
        return;
    }
    routines_.push_back(startRoutine(InitChestBox()));
}

void OpenBoxPopupNew::SetCurrentOpenBox() {
    // Turns the remaining count into a position. Of three prizes, openCount 3 gives index 0 and 2
    // gives index 1; at 0 the index equals the size and the last entry is kept.
    const int index = static_cast<int>(toReveal_.size()) - openCount;
    if (index >= 0 && index < static_cast<int>(toReveal_.size())) {
        currentEntry = toReveal_[static_cast<std::size_t>(index)];
    }
}

engine::Routine OpenBoxPopupNew::InitChestBox() {
    if (auto* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound(kChestOpenSound, 0.5f, 0.5f, 1.0f);
    }
    if (numberAnimation) {
        numberAnimation->gameObject().setActive(true);
        numberAnimation->play();
    }
    if (chestBoxAnimation && chestBoxAnimation->state(kAppearClip)) {
        chestBoxAnimation->play(kAppearClip);
        engine::Ref<engine::Animation> animation = chestBoxAnimation;
        // The state is looked up again on every pass, because the animation or its clip may go
        // away between frames.
        while (animation && animation->state(kAppearClip) &&
               animation->state(kAppearClip)->normalizedTime() < kAppearPoint) {
            co_await engine::nextFrame();
        }
        if (appearParticles) {
            appearParticles->play();
        }
    }
    co_await engine::seconds(kAppearSettle);
    stopParticles(appearParticles);
    // Automatic opening starts only after the entrance, though a tap can call OnOpen earlier.
    routines_.push_back(startRoutine(IEAutoOpenBox()));
}

engine::Routine OpenBoxPopupNew::IEAutoOpenBox() {
    while (openCount > 0) {
        // A call made during a running reveal is ignored, and the loop tries again after the next
        // interval.
        OnOpen();
        co_await engine::seconds(kRevealInterval);
    }
}

void OpenBoxPopupNew::OnOpen() {
    // Taps, the main key and the automatic opener all arrive here, so this guard keeps reveals
    // from overlapping.
    if (openHasStarted || openCount <= 0) {
        return;
    }
    stopParticles(fireParticles);
    openHasStarted = true;
    // Lowered now, but currentEntry keeps this reveal's prize until FinishOpen selects the next.
    --openCount;
    ++revealsStarted_;
    if (numberLabel) {
        numberLabel->setText(std::to_string(openCount));
    }
    if (openCount == 0 && numberAnimation) {
        numberAnimation->gameObject().setActive(false);
    }
    routines_.push_back(startRoutine(ShowReward()));
}

engine::Routine OpenBoxPopupNew::ShowReward() {
    if (reward) {
        reward->transform().setLocalScale(glm::vec3(0));
    }
    co_await engine::nextFrame();
    if (auto* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound(kCardSound, true);
    }
    if (reward) {
        reward->transform().setLocalScale(glm::vec3(1));
        reward->Show(currentEntry.itemType, currentEntry.min);
    }
    // One timer spans both waits below. If half the open clip takes 0.4 seconds and Appear() gives
    // 1, the second wait adds only about 0.6.
    float timer = 0;
    if (chestBoxAnimation && chestBoxAnimation->state(kOpenClip)) {
        const float half = chestBoxAnimation->state(kOpenClip)->length() * 0.5f;
        chestBoxAnimation->play(kOpenClip);
        while (timer < half) {
            co_await engine::nextFrame();
            timer += engine::Time::deltaTime();
        }
    }
    if (openParticles) {
        openParticles->play();
    }
    if (fireParticles) {
        fireParticles->play();
    }
    const float appear = reward ? reward->Appear() : 0.0f;
    while (timer < appear) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
    }
    for (int i = 0; i < kFramesAfterReveal; ++i) {
        co_await engine::nextFrame();
    }
    FinishOpen();
}

void OpenBoxPopupNew::FinishOpen() {
    // Cleared even with prizes left, or OnOpen would refuse every later reveal.
    openHasStarted = false;
    if (openCount > 0) {
        SetCurrentOpenBox();
        return;
    }
    routines_.push_back(startRoutine(AnimateAlpha(tapLabel, 0.3f, 1.0f)));
    showClose(true);
}

void OpenBoxPopupNew::OnClosePopup() {
    showClose(false);
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->ClosePopup();
    }
}

engine::Routine OpenBoxPopupNew::AnimateAlpha(engine::Ref<engine::UILabel> label, float duration,
                                              float toAlpha) {
    if (!label) {
        co_return;
    }
    const float from = label->alpha();
    float f = 0;
    while (label) {
        // Set before the exit test, so the final alpha is written when f reaches 1.
        label->setAlpha(from + f * (toAlpha - from));
        if (f >= 1) {
            break;
        }
        // A duration of 0.3 with 0.1-second frames moves f through about 0.33 and 0.67 to 1; a
        // zero duration jumps to 1 and avoids the division.
        f = duration > 0 ? std::clamp(f + engine::Time::deltaTime() / duration, 0.0f, 1.0f) : 1.0f;
        co_await engine::nextFrame();
    }
}

void OpenBoxPopupNew::stopRoutines() {
    // Covers the nested routines too, since each start in this class records its id here.
    for (engine::RoutineId id : routines_) {
        stopRoutine(id);
    }
    routines_.clear();
}

void OpenBoxPopupNew::stopParticles(engine::Ref<engine::ParticleSystem>& particles) {
    if (particles) {
        particles->stop(true);
    }
}

void OpenBoxPopupNew::showClose(bool shown) {
    if (closeButton) {
        closeButton->gameObject().setActive(shown);
    }
}

void OpenBoxPopupNew::showModel(ChestTypeNew kind) {
    // The earlier model goes first, so reopening does not leave two under the parent.
    if (chestModel) {
        engine::Engine::current().destroy(*chestModel);
        chestModel = {};
    }
    auto* factory = ChestModelFactoryNew::Instance();
    auto model = factory ? factory->GetChestForOpen(kind) : nullptr;
    if (!model || !chestModelParent) {
        return;
    }
    if (engine::GameObject* made = engine::Engine::current().instantiate(*model, chestModelParent.get())) {
        chestModel = engine::Ref<engine::GameObject>(made);
    }
}

bool OpenBoxPopupNew::OnMainKey() {
    // While the close button is active the key goes to the base screen; before that it reveals the
    // next prize, and during a reveal it returns false.
    if (closeButton && closeButton->gameObject().activeSelf()) {
        return UIBaseScreenNew::OnMainKey();
    }
    if (openCount > 0 && !openHasStarted) {
        OnOpen();
        return true;
    }
    return false;
}
