#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/PropTypeNew.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

class SlideinPowerupButtonNew;

// Fields of the boost panel.
class SlideinPowerupHelperBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<SlideinPowerupButtonNew>> powerupButtons;
    float showDuration = 0;
    // The boost kind of each button by index, by kind name.
    std::vector<std::string> types;
    float yOff = 200;
    glm::vec3 positionOn{100, 255, 0};
    glm::vec3 positionOff{-100, 255, 0};
    bool _hasInited = false;
};

// The boost panel of a run's start: a button slides in for each stored boost the player
// holds; a tap uses one; the panel slides out after a few seconds, when the revive offer
// opens or when the run ends.
class SlideinPowerupHelperNew : public SlideinPowerupHelperBase {
    ENGINE_COMPONENT(SlideinPowerupHelperNew)

    static constexpr float kShowSeconds = 5;
    static constexpr const char* kSaveMePopup = "SaveMePopup";

    // Raised when a score booster is used (the character's sounds listen).
    static engine::Event<>& OnScoreBoostActivated();

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void ShowPowerups();
    void ShowPowerup(int index);
    void HidePowerups(bool instant = false);
    void HidePowerup(bool instant, int index);
    void SlideinPowerupClicked(int index);
    void ScreenDidChange(const std::string& name);
    void OnGameEnded();
    PropTypeNew KindAt(int index) const;

private:
    void InitHelper();
    SlideinPowerupButtonNew* button(int index) const;
    glm::vec3 offPosition(int index) const;
    glm::vec3 onPosition(int index) const;

    std::vector<engine::Subscription> amountSubscriptions_;
    engine::Subscription gameEnded_;
    engine::Subscription screenChanged_;
};
