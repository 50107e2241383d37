#pragma once

#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/progression/ChestNew.h"
#include "game/progression/UIChestRewardNew.h"
#include "game/progression/UIFinishPanelNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <vector>

// "Box_Open": pays a granted chest's prizes the moment it shows, then brings the chest in
// and reveals the prizes card by card. What it opens is the grant recorded by the giver
// (ChestGrantNew); shown again without a new grant it pays and reveals nothing.
class OpenBoxPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(OpenBoxPopupNew)
public:
    static constexpr const char* kName = "Box_Open";
    static constexpr const char* kOpenClip = "over_boxOpen";
    static constexpr const char* kAppearClip = "over_boxAppear";
    static constexpr float kAppearPoint = 0.8f;
    static constexpr float kAppearSettle = 0.15f;
    static constexpr float kRevealInterval = 1.2f;
    static constexpr int kFramesAfterReveal = 10;

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void Hide() override;

    void InitPrize();
    void SetCurrentOpenBox();
    void OnOpen();
    void FinishOpen();
    void OnClosePopup();
    // Return opens the next prize while prizes wait, and collects once all are shown.
    bool OnMainKey() override;

    // The prizes this showing reveals, in order (already paid).
    const std::vector<PrizeEntryNew>& RevealedPrizes() const { return toReveal_; }
    // Reveals started in this showing.
    int RevealsStarted() const { return revealsStarted_; }

    ChestTypeNew chestType = ChestTypeNew::None;
    int openCount = 0;
    PrizeEntryNew currentEntry;
    bool openHasStarted = false;

    engine::Ref<engine::GameObject> chestBox, chestModelParent, chestModel;
    engine::Ref<engine::Animation> chestBoxAnimation, numberAnimation;
    engine::Ref<engine::UILabel> numberLabel, tapLabel;
    engine::Ref<UIChestRewardNew> reward;
    engine::Ref<UIFinishPanelNew> finishPanel;
    engine::Ref<engine::ParticleSystem> appearParticles, openParticles, fireParticles;
    engine::Ref<engine::UIButton> closeButton, openButton;

private:
    engine::Routine InitChestBox();
    engine::Routine IEAutoOpenBox();
    engine::Routine ShowReward();
    engine::Routine AnimateAlpha(engine::Ref<engine::UILabel> label, float duration, float toAlpha);
    void stopRoutines();
    static void stopParticles(engine::Ref<engine::ParticleSystem>& particles);
    void showClose(bool shown);
    // The factory's opening model of the kind under the chest box, replacing the last one.
    void showModel(ChestTypeNew kind);

    std::vector<PrizeEntryNew> toReveal_;
    int revealsStarted_ = 0;
    std::vector<engine::RoutineId> routines_;
};
