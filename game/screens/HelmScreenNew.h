#pragma once

#include "engine/core/Ref.h"
#include "game/core/HelmetsNew.h"
#include "game/ui_framework/IScrollClickNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
class UIPanel;
} // namespace engine
class CenterOnChildNew;
class HelmetSelectButtonNew;
class OverlayIndexNew;
class UIDragNew;

// One board of the scroll: its holder, the model in it and how the model rests.
struct HelmState {
    HelmetsBase::HelmType type = HelmetsBase::HelmType::normal;
    glm::quat defaultRotation{1, 0, 0, 0};
    engine::Ref<engine::GameObject> helmRoot;
    engine::Ref<engine::GameObject> helmTransform;
};

class HelmScreenBase : public UIBaseScreenNew {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::GameObject> scrollAnchor;
    engine::Ref<engine::UIGrid> scrollGrid;
    engine::Ref<engine::UIPanel> scrollPanel;
    engine::Ref<engine::GameObject> dummyObject;
    engine::Ref<UIDragNew> drag;
    engine::Ref<engine::UILabel> nameLabel;
    engine::Ref<engine::GameObject> skill1Go;
    engine::Ref<engine::UILabel> skill1Title, skill1Label;
    engine::Ref<engine::GameObject> skill2Go;
    engine::Ref<engine::UILabel> skill2Title, skill2Label;
    engine::Ref<HelmetSelectButtonNew> selectBtn;
    std::string selectSound = "ui_select";
    float maxScale = 7;
    float minScale = 5;
    bool resetHelmAnimation = false;
};

// "HelmScreenNew": the hoverboards on a sideways scroll, the one in the middle under the
// player's character with its name, its skills and one button to select, buy or learn
// the level it needs.
class HelmScreenNew : public HelmScreenBase, public IScrollClickNew {
    ENGINE_COMPONENT(HelmScreenNew)
    using HelmType = HelmetsBase::HelmType;
    static constexpr const char* kName = "HelmScreenNew";
    // The layer the scroll's board models are drawn on.
    static constexpr int kPreviewLayer = 20;

    void fields(engine::FieldVisitor& v) override { HelmScreenBase::fields(v); }
    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    void ShowHelmetInMenu(bool updateAnimation);
    void RefreshCurrentHelmAndUI();
    void UpdateNames();
    void UpdateButtons();
    void UpdateNamesAndButtons();
    void SelectCurrentHelmShown();
    void ScrollClicked(glm::vec2 screenPosition) override;
    void OnHandleDir(int direction);
    engine::GameObject* ElementToCenterOn(const std::vector<engine::Ref<OverlayIndexNew>>& cells,
                                          HelmType type) const;

    HelmType currentHelmShown() const { return _currentHelmShown; }
    const std::vector<std::pair<HelmType, HelmetsBase::Helm>>& helms() const { return helmList; }
    const std::vector<HelmState>& boards() const { return scrollHelms; }
    const std::vector<engine::Ref<OverlayIndexNew>>& cells() const { return helmIndices; }
    bool modelsEnabled() const { return _modelsEnabled; }

private:
    void InitHelms();
    void AddBoard(const std::pair<HelmType, HelmetsBase::Helm>& row);
    void AddCell(std::size_t position, HelmType type, const HelmetsBase::Helm& row);
    // Marks each card locked or chosen.
    void RefreshCards();
    void TurnModels();
    void ScaleModels();
    void FollowPopups();
    int CenteredIndex() const;
    const HelmetsBase::Helm* ShownRow() const;

    std::vector<std::pair<HelmType, HelmetsBase::Helm>> helmList;
    std::vector<HelmState> scrollHelms;
    std::vector<engine::Ref<OverlayIndexNew>> helmIndices;
    HelmType _currentHelmShown = HelmType::normal;
    // The board the cards last marked as chosen.
    HelmType _cardsChosen = HelmType::notset;
    float _cellWidth = 0;
    engine::Ref<CenterOnChildNew> _centerer;
    bool _hasInited = false;
    bool _modelsEnabled = false;
    bool _popupActive = false;
};
