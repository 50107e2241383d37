/*
 * Runs the helmet screen: a scroll of boards where the centred one spins, is named and can be
 * equipped. Init builds a 3D model and a flat cell for each listed helmet, kept at matching
 * positions in scrollHelms, helmList and helmIndices. Each update then reads the centred cell,
 * makes its helmet _currentHelmShown, refreshes labels and buttons on a change, and resizes models
 * and cells by distance from the centre. Swipes only move the scroll; the shown helmet follows
 * when TurnModels sees the new centre. _modelsEnabled records whether the models are up to date,
 * and popups or a refresh clear it.
 */
#include "game/screens/HelmScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/core/OverlayIndexNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/screens/HelmetModelPreviewFactoryNew.h"
#include "game/screens/HelmetSelectButtonNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/track/HelmetManagerNew.h"
#include "game/ui_framework/CenterOnChildNew.h"
#include "game/ui_framework/UIDragNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(HelmScreenNew);

namespace {
constexpr int kSwipeLeft = 2;
constexpr int kSwipeRight = 3;
constexpr float kSpinDegreesPerSecond = 30;
constexpr float kSettleRate = 10;
constexpr float kBoardScale = 7;
const glm::vec3 kBoardEuler{53, 183, 360};
constexpr const char* kCardIconPrefix = "board_";

// Null both when the child is missing and when it lacks the component, so callers have one test to
// make.
template <class T> T* childComponent(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* child = parent.findPath(name);
    return child ? child->getComponent<T>() : nullptr;
}

void setText(engine::UILabel* label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

std::string cellName(std::size_t position, std::string_view suffix) {
    return TextFormatNew::D3(static_cast<std::int64_t>(position)) + std::string(suffix);
}
} // namespace

void HelmScreenBase::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("scrollAnchor", scrollAnchor);
    v("scrollGrid", scrollGrid);
    v("scrollPanel", scrollPanel);
    v("dummyObject", dummyObject);
    v("drag", drag);
    v("nameLabel", nameLabel);
    v("skill1Go", skill1Go);
    v("skill1Title", skill1Title);
    v("skill1Label", skill1Label);
    v("skill2Go", skill2Go);
    v("skill2Title", skill2Title);
    v("skill2Label", skill2Label);
    v("selectBtn", selectBtn);
    v("selectSound", selectSound);
    v("maxScale", maxScale);
    v("minScale", minScale);
    v("resetHelmAnimation", resetHelmAnimation);
}

void HelmScreenNew::Init() {
    UIBaseScreenNew::Init();
    if (selectBtn) {
        selectBtn->InitButton(this);
    }
    // The cell width and the centerer are needed by InitHelms, which spaces the boards by the one
    // and centres the current helmet with the other.
    _cellWidth = scrollGrid ? scrollGrid->cellWidth : 0;
    _centerer =
        engine::Ref<CenterOnChildNew>(scrollGrid ? scrollGrid->getComponent<CenterOnChildNew>() : nullptr);
    InitHelms();
    // update does nothing until this is set, so it never works on a half-built scroll.
    _hasInited = true;
    OpenCoinKeybox();
}

void HelmScreenNew::InitHelms() {
    const auto& manager = HelmetManagerNew::Instance();
    for (const auto& row : HelmetsBase::helmData) {
        // A locked helmet is still listed while it is active; its card then carries the lock that
        // RefreshCards switches on.
        if (manager.isHelmetUnlocked(row.first) || manager.isHelmActive(row.first)) {
            AddBoard(row);
        }
    }
    if (scrollAnchor) {
        scrollAnchor->setLayerRecursively(kPreviewLayer);
    }
    if (scrollGrid) {
        // The cells have to be laid out before one of them can be centred below.
        scrollGrid->reposition();
    }
    _currentHelmShown = PlayerInfoNew::Instance().currentHelmet();
    if (engine::GameObject* cell = ElementToCenterOn(helmIndices, _currentHelmShown); cell && _centerer) {
        _centerer->CenterOnTransform(*cell, true);
    }
    // Replaces the uniform kBoardScale from AddBoard with sizes that depend on distance, so the
    // first frame already looks right.
    ScaleModels();
    _modelsEnabled = true;
}

void HelmScreenNew::AddBoard(const std::pair<HelmType, HelmetsBase::Helm>& row) {
    // Taken before anything is added, so it is the position the new board will have in each of the
    // lists.
    const std::size_t i = scrollHelms.size();
    const std::string& modelName = row.second.helmModelName;
    auto* factory = HelmetModelPreviewFactoryNew::Instance();
    engine::GameObject* holder = factory ? factory->GetHelmetModelForScroll(modelName, row.first) : nullptr;
    if (!holder) {
        engine::Log::error("Helm: '" + modelName + "' not found.");
        return; // left out: the boards after it close up, cells and indices alike
    }
    holder->setName(cellName(i, LanguageKeyName(row.second.name)));
    HelmState state;
    state.type = row.first;
    // The holder is what ScaleModels resizes, and its first child is what TurnModels rotates. A
    // holder without children leaves helmTransform empty, and TurnModels skips that board.
    state.helmRoot = engine::Ref<engine::GameObject>(holder);
    state.helmTransform = engine::Ref<engine::GameObject>(
        holder->children().empty() ? nullptr : holder->children().front().get());
    // The factory can't be null here, because the holder came from it.
    state.defaultRotation = factory->GetHelmetDefaultRotation(modelName);
    holder->setParent(scrollAnchor.get(), false);
    // The same spacing that ScaleModels measures with: at a cell width of 200, the board at
    // position 3 stands at x 600.
    holder->transform().setLocalPosition({_cellWidth * static_cast<float>(i), 0, 50});
    holder->transform().setLocalScale(glm::vec3(kBoardScale));
    holder->transform().setLocalEulerAngles(kBoardEuler);
    scrollHelms.push_back(state);
    helmList.push_back(row);
    AddCell(i, row.first, row.second);
}

// Without a template or a grid no cell is made for any board, so helmIndices stays empty while
// scrollHelms fills. Code that goes from a board to its cell therefore checks the bounds first.
void HelmScreenNew::AddCell(std::size_t position, HelmType type, const HelmetsBase::Helm& row) {
    if (!dummyObject || !scrollGrid) {
        return;
    }
    auto& cell = engine::Engine::current().instantiate(*dummyObject, &scrollGrid->gameObject());
    cell.setName(cellName(position, HelmetsBase::HelmTypeName(type)));
    // The copy is switched on explicitly, as the template may be kept inactive.
    cell.setActive(true);
    auto* index = cell.getComponent<OverlayIndexNew>();
    if (!index) {
        index = &cell.addComponent<OverlayIndexNew>();
    }
    // The link from a cell back to its board: CenteredIndex reads this number from whichever cell
    // is in the centre.
    index->index = static_cast<int>(position);
    helmIndices.emplace_back(index);
    // The cell's card names and pictures the board, so the scroll reads without its models.
    setText(childComponent<engine::UILabel>(cell, "Name"), Strings::Get(row.name));
    if (auto* icon = childComponent<engine::UISprite>(cell, "Icon")) {
        icon->setSpriteName(kCardIconPrefix + row.helmModelName);
    }
}

void HelmScreenNew::RefreshCards() {
    const auto& manager = HelmetManagerNew::Instance();
    const HelmType chosen = PlayerInfoNew::Instance().currentHelmet();
    // Remembered so that update calls this again only when the profile's helmet changes, not on
    // each frame.
    _cardsChosen = chosen;
    for (std::size_t i = 0; i < helmIndices.size() && i < scrollHelms.size(); ++i) {
        if (!helmIndices[i]) {
            continue;
        }
        engine::GameObject& cell = helmIndices[i]->gameObject();
        const HelmType type = scrollHelms[i].type;
        if (engine::GameObject* lock = cell.findPath("Lock")) {
            lock->setActive(!manager.isHelmetUnlocked(type));
        }
        if (engine::GameObject* check = cell.findPath("Check")) {
            check->setActive(type == chosen);
        }
    }
}

// Finds the type's position in helmList and returns the cell at that same position. The result is
// null for a helmet that isn't in the scroll or whose cell is missing.
engine::GameObject*
HelmScreenNew::ElementToCenterOn(const std::vector<engine::Ref<OverlayIndexNew>>& cellList,
                                 HelmType type) const {
    auto found =
        std::find_if(helmList.begin(), helmList.end(), [type](const auto& row) { return row.first == type; });
    const auto position = static_cast<std::size_t>(found - helmList.begin());
    if (found == helmList.end() || position >= cellList.size() || !cellList[position]) {
        return nullptr;
    }
    return &cellList[position]->gameObject();
}

void HelmScreenNew::Show() {
    UIBaseScreenNew::Show();
    RefreshCurrentHelmAndUI();
}

void HelmScreenNew::GainFocus() {
    UIBaseScreenNew::GainFocus();
    // The controller hides the screen under a celebration and only gives it focus back.
    if (!gameObject().activeSelf()) {
        // Show already refreshes the helmet and the UI, hence the return.
        Show();
        return;
    }
    RefreshCurrentHelmAndUI();
}

void HelmScreenNew::Hide() {
    if (auto* models = UIModelControllerNew::Instance()) {
        models->ClearModels();
    }
    UIBaseScreenNew::Hide();
}

void HelmScreenNew::RefreshCurrentHelmAndUI() {
    // Makes the next FollowPopups without a popup switch the scroll's models on and show the
    // helmet again.
    _modelsEnabled = false;
    if (auto* models = UIModelControllerNew::Instance()) {
        models->ActivateHelmetModel();
    }
    ShowHelmetInMenu(true);
}

void HelmScreenNew::ShowHelmetInMenu(bool updateAnimation) {
    if (auto* models = UIModelControllerNew::Instance()) {
        models->ShowHelmetMenuModel(_currentHelmShown, updateAnimation);
    }
    UpdateNames();
    UpdateButtons();
}

void HelmScreenNew::onEnable() {
    if (!drag) {
        return;
    }
    engine::Ref<HelmScreenNew> me(this);
    // The drag holds one handler, set while the screen is enabled and emptied in onDisable, so a
    // swipe can't reach a disabled screen.
    drag->onHandleDir = [me](int direction) {
        if (me) {
            me->OnHandleDir(direction);
        }
    };
}

void HelmScreenNew::onDisable() {
    if (drag) {
        drag->onHandleDir = nullptr;
    }
}

// Gives -1 when nothing is centred, the centred object carries no index, or the index is out of
// range. Any other result can be used on scrollHelms without a further check.
int HelmScreenNew::CenteredIndex() const {
    engine::GameObject* cell = _centerer ? _centerer->centeredObject() : nullptr;
    auto* index = cell ? cell->getComponent<OverlayIndexNew>() : nullptr;
    if (!index || index->index < 0 || index->index >= static_cast<int>(scrollHelms.size())) {
        return -1;
    }
    return index->index;
}

void HelmScreenNew::update() {
    if (!_hasInited) {
        return;
    }
    // Catches a change of helmet made outside this screen, which wouldn't call UpdateButtons.
    if (PlayerInfoNew::Instance().currentHelmet() != _cardsChosen) {
        RefreshCards();
    }
    TurnModels();
    ScaleModels();
    FollowPopups();
}

void HelmScreenNew::TurnModels() {
    const int centred = CenteredIndex();
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < scrollHelms.size(); ++i) {
        const HelmState& board = scrollHelms[i];
        if (!board.helmTransform || !board.helmRoot) {
            continue;
        }
        engine::Transform& model = board.helmTransform->transform();
        if (static_cast<int>(i) == centred) {
            // Scaled by the frame time: a frame of 0.02 s turns the board by 0.6 degrees.
            model.rotate({0, kSpinDegreesPerSecond * dt, 0});
            continue;
        }
        // The resting pose is the holder's rotation combined with the model's own default, so a
        // board that has left the centre turns back to face like its neighbours.
        const glm::quat rest = board.helmRoot->transform().rotation() * board.defaultRotation;
        // Covers a share of the remaining angle each frame, 0.2 of it at 0.02 s. The clamp stops
        // frames longer than 0.1 s from turning past the resting pose.
        model.setRotation(glm::slerp(model.rotation(), rest, std::clamp(kSettleRate * dt, 0.0f, 1.0f)));
    }
    // Refreshes the menu only when a different board reaches the centre. While nothing is centred,
    // the last helmet stays the shown one.
    if (centred >= 0 && scrollHelms[static_cast<std::size_t>(centred)].type != _currentHelmShown) {
        _currentHelmShown = scrollHelms[static_cast<std::size_t>(centred)].type;
        ShowHelmetInMenu(true);
    }
}

void HelmScreenNew::ScaleModels() {
    if (!scrollAnchor) {
        return;
    }
    // The models live outside the clipped panel, so they follow its scrolling here.
    if (scrollPanel) {
        glm::vec3 at = scrollAnchor->transform().localPosition();
        at.x = scrollPanel->transform().localPosition().x;
        scrollAnchor->transform().setLocalPosition(at);
    }
    // The anchor moves opposite to the way the boards are laid out, so its distance from 0 is
    // compared with each board's position.
    const float x = std::abs(scrollAnchor->transform().localPosition().x);
    const float w = _cellWidth;
    for (std::size_t i = 0; i < scrollHelms.size(); ++i) {
        const float d =
            w > 0 ? std::clamp(std::abs(x - w * static_cast<float>(i)) / (1.5f * w), 0.0f, 1.0f) : 0.0f;
        // A smooth step with no jolt at either end. At a cell width of 200, the centred board has
        // d 0 and takes maxScale, one 150 away has d 0.5 and k 0.5 and is halfway between the
        // scales, and from 300 on it is minScale. A width of 0 gives every board maxScale.
        const float k = 3 * d * d - 2 * d * d * d;
        const float s = minScale * k + maxScale * (1 - k);
        if (scrollHelms[i].helmRoot) {
            scrollHelms[i].helmRoot->transform().setLocalScale(glm::vec3(s));
        }
        // The cell is scaled relative to maxScale, so the centred card keeps its natural size of
        // 1; the test also avoids dividing by 0.
        if (i < helmIndices.size() && helmIndices[i] && maxScale > 0) {
            helmIndices[i]->transform().setLocalScale(glm::vec3(s / maxScale));
        }
    }
}

// Hides the models for as long as a popup is up. Once it is gone, the cleared _modelsEnabled
// brings them back and refreshes the menu a single time, not on each frame.
void HelmScreenNew::FollowPopups() {
    auto* ui = UIScreenControllerNew::Instance();
    _popupActive = ui && ui->isShowingPopup();
    if (_popupActive) {
        if (scrollAnchor) {
            scrollAnchor->setActive(false);
        }
        _modelsEnabled = false;
    } else if (!_modelsEnabled) {
        if (scrollAnchor) {
            scrollAnchor->setActive(true);
        }
        ShowHelmetInMenu(true);
        _modelsEnabled = true;
    }
}

const HelmetsBase::Helm* HelmScreenNew::ShownRow() const {
    auto row = HelmetsBase::helmData.find(_currentHelmShown);
    return row != HelmetsBase::helmData.end() ? &row->second : nullptr;
}

void HelmScreenNew::UpdateNames() {
    const HelmetsBase::Helm* row = ShownRow();
    // A helmet without a row in the table leaves the previous texts standing.
    if (!row) {
        return;
    }
    if (nameLabel) {
        nameLabel->setText(Strings::Get(row->name));
        nameLabel->gameObject().setActive(true);
    }
    const std::string title = Strings::Get(LanguageKey::UI_POPUP_TRY_HOVERBOARD_SKILL_TITLE_H);
    setText(skill1Title.get(), title);
    setText(skill2Title.get(), title);
    setText(skill1Label.get(), Strings::Get(LanguageKey::UI_POPUP_TRY_HOVERBOARD_SKILL1_H));
    setText(skill2Label.get(), Strings::Get(LanguageKey::UI_POPUP_TRY_HOVERBOARD_SKILL2_H));
    // The first skill's text is the magnet's and the second's the multiplier's, so each
    // row shows with the skill its text names.
    if (skill1Go) {
        skill1Go->setActive(row->useMagent);
    }
    if (skill2Go) {
        skill2Go->setActive(row->useMutiplier);
    }
}

void HelmScreenNew::UpdateButtons() {
    if (selectBtn) {
        selectBtn->UpdateSelectState(_currentHelmShown);
    }
    // Keeps the cards' locks and check marks in step with the select button.
    RefreshCards();
}

void HelmScreenNew::UpdateNamesAndButtons() {
    UpdateNames();
    UpdateButtons();
}

void HelmScreenNew::SelectCurrentHelmShown() {
    HelmetModelPreviewFactoryNew::Equip(_currentHelmShown);
    // Comes after Equip, because the cards take their check mark from the profile's current
    // helmet.
    UpdateButtons();
}

void HelmScreenNew::OnHandleDir(int direction) {
    const auto& order = HelmetsBase::helmOrder;
    if (!order || std::find(order->begin(), order->end(), _currentHelmShown) == order->end() || !_centerer) {
        return;
    }
    // The scroll lays the boards out in its own order, which the steps follow.
    auto shown = std::find_if(scrollHelms.begin(), scrollHelms.end(),
                              [this](const HelmState& board) { return board.type == _currentHelmShown; });
    if (shown == scrollHelms.end()) {
        return;
    }
    const int p = static_cast<int>(shown - scrollHelms.begin());
    const int count = static_cast<int>(scrollHelms.size());
    int target = -1;
    // A right swipe steps back and a left swipe steps forward, without wrapping. With four boards
    // and position 1 shown, right goes to 0 and left to 2; a left swipe at position 3 keeps target
    // at -1 and nothing moves.
    if (direction == kSwipeRight && p > 0) {
        target = p - 1;
    } else if (direction == kSwipeLeft && p < count - 1) {
        target = p + 1;
    }
    if (target >= 0 && target < static_cast<int>(helmIndices.size()) &&
        helmIndices[static_cast<std::size_t>(target)]) {
        _centerer->CenterOnTransform(helmIndices[static_cast<std::size_t>(target)]->gameObject(), false);
    }
}

void HelmScreenNew::ScrollClicked(glm::vec2 screenPosition) {
    if (!_centerer || !_centerer->CenterOnClosestChildAtPosition(screenPosition)) {
        return;
    }
    // The scroll also holds active helmets that are still locked, and those must not be equipped
    // by a click.
    if (!HelmetManagerNew::Instance().isHelmetUnlocked(_currentHelmShown)) {
        return;
    }
    SelectCurrentHelmShown();
    // An empty selectSound means the choice is made silently.
    if (auto* audio = AudioPlayerNew::Instance(); audio && !selectSound.empty()) {
        audio->PlaySound(selectSound, true);
    }
}
