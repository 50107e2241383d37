/*
 * Opens and closes screens and popups by name. Opening a screen ends in _ActivateScreen, which
 * hides the top screen and pushes the new one from that screen's Closed callback; popups enter
 * _popupQueue and are shown by _ActivateNextPopup, while _RemovePopup and PopupClosed move the
 * queue on. Both kinds are loaded by loadFrom into _cachedScreens, keyed by name alone, so a
 * screen and a popup must not share a name. As an exit can outlast the call that started it, the
 * stack may still hold the old top when that call returns. Application resumes and keys are
 * handled in lateUpdate.
 */
#include "game/ui_framework/UIScreenControllerNew.h"

#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "game/core/PlayerInfoNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/RewardManagerNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/GameNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/track/TutorialPanelNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"
#include "game/ui_framework/UICameraScreenClippingNew.h"
#include "game/ui_framework/UIComfirmPopup.h"
#include "game/ui_framework/UIMessageHelperNew.h"
#include "game/ui_framework/UIScreenTool.h"

#include <algorithm>
#include <climits>

ENGINE_REGISTER_COMPONENT(UIScreenControllerNew);

namespace {
// A Ref rather than a plain pointer, so Instance() can tell when it is empty and search again.
engine::Ref<UIScreenControllerNew> gInstance;

// The developer popup pauses the run itself; a resume must not cover it with the pause screen.
constexpr const char* kGamingTestPopup = "GamingTestPopup";

void saveProfile() {
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        profile->SaveIfDirty();
    }
}

// False without a GameNew as well as after death, so callers need no null check of their own.
bool runnerAlive() {
    GameNew* game = GameNew::Instance();
    return game && !game->isDead;
}

// The largest depth of the panels under an object, inactive ones included; -1 without any.
int highestPanelDepth(const engine::GameObject& object) {
    int highest = -1;
    for (const engine::UIPanel* panel : object.getComponentsInChildren<engine::UIPanel>(true)) {
        highest = std::max(highest, panel->depth());
    }
    return highest;
}
} // namespace

// Lists what the visitor may read or set. The stack, the queue, the cache and the flags are
// runtime state and stay out of it.
void UIScreenControllerBase::fields(engine::FieldVisitor& v) {
    v("backgroundAnchor", backgroundAnchor);
    v("screenAnchor", screenAnchor);
    v("popupAnchor", popupAnchor);
    v("superPopupAnchor", superPopupAnchor);
    v("kivoCamera", kivoCamera);
    v("mainCamera", mainCamera);
    v("CameraOverlay2d", CameraOverlay2d);
    v("MenuElements3D", MenuElements3D);
    v("root", root);
    v("messageHelper", messageHelper);
    v("FloatingTextFont", FloatingTextFont);
    v("LoadMenuOnStart", LoadMenuOnStart);
    v("uiPrefabNameSuffix", uiPrefabNameSuffix);
}

UIScreenControllerNew* UIScreenControllerNew::Instance() {
    // Reached before awake() has run or after the reference was reset. Without a current engine
    // there is nothing to search, so the result is null.
    if (!gInstance && engine::Engine::hasCurrent()) {
        gInstance = engine::Engine::current().findObjectOfType<UIScreenControllerNew>(true);
    }
    return gInstance.get();
}

engine::Event<>& UIScreenControllerNew::OnApplicationResumed() {
    // Created on the first call, so listeners can subscribe before any controller exists.
    static engine::Event<> event;
    return event;
}

void UIScreenControllerNew::awake() {
    // The latest controller to wake takes over as the instance, even when an earlier one is still
    // registered.
    gInstance = engine::Ref<UIScreenControllerNew>(this);
    if (!mainCamera) {
        mainCamera = engine::Camera::main();
    }
    curDeviceType = DeviceType::Android;
}

void UIScreenControllerNew::start() {
    if (LoadMenuOnStart) {
        ShowMainMenu();
    }
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        profile->BragCompleted();
    }
    UpdateKivoTouchThresholds();
}

void UIScreenControllerNew::onDestroy() {
    // A controller that has been replaced must not clear its successor's registration when it
    // goes.
    if (gInstance.get() == this) {
        gInstance.reset();
    }
}

void UIScreenControllerNew::UpdateKivoTouchThresholds() {
    if (!kivoCamera) {
        return;
    }
    const float dpi = engine::Screen::dpi();
    // A tenth of an inch in pixels, so a finger may wander equally far on any density: 160 dpi
    // gives 16, 400 dpi gives 40. A density of 0 or less is taken as unknown and gives 30.
    const float threshold = dpi > 0 ? dpi * 0.1f : 30.0f;
    kivoCamera->touchDragThreshold = threshold;
    kivoCamera->touchClickThreshold = threshold;
}

// ---- queries ----------------------------------------------------------------------

UIBaseScreenNew* UIScreenControllerNew::GetScreenFromCache(const std::string& name) const {
    auto it = _cachedScreens.find(name);
    return it == _cachedScreens.end() ? nullptr : it->second.get();
}

std::string UIScreenControllerNew::GetTopScreenName() const {
    return _screenStack.empty() ? std::string() : _screenStack.back();
}

UIBaseScreenNew* UIScreenControllerNew::GetTopPopup() const {
    // Null with an empty queue, and also when the head has not been loaded yet; a popup gets its
    // instance when it reaches the head.
    return _popupQueue.empty() ? nullptr : GetScreenFromCache(_popupQueue.front());
}

std::string UIScreenControllerNew::GetCurrentPopupName() const {
    return _popupQueue.empty() ? std::string() : _popupQueue.front();
}

bool UIScreenControllerNew::IsPopupAlreadyQueued(const std::string& name) const {
    return std::find(_popupQueue.begin(), _popupQueue.end(), name) != _popupQueue.end();
}

// ---- loading ----------------------------------------------------------------------

engine::GameObject& UIScreenControllerNew::anchorOr(const engine::Ref<engine::GameObject>& anchor) {
    return anchor ? *anchor.get() : gameObject();
}

std::shared_ptr<const engine::Template> UIScreenControllerNew::findTemplate(const std::string& path) {
    // A path that failed once is answered from the set, so repeated requests cost no further read.
    // Nothing here takes a path out again.
    if (missingTemplates_.count(path)) {
        return nullptr;
    }
    auto source = engine::Resources::loadTemplate(path);
    if (!source) {
        missingTemplates_.insert(path);
    }
    return source;
}

UIBaseScreenNew* UIScreenControllerNew::loadFrom(const std::string& path, const std::string& name,
                                                 engine::GameObject* parent) {
    auto source = findTemplate(path);
    // The instance exists from here on, so each failure below has to destroy it again.
    engine::GameObject* instance = source ? engine::Engine::current().instantiate(*source, parent) : nullptr;
    if (!instance) {
        return nullptr;
    }
    auto* screen = instance->getComponent<UIBaseScreenNew>();
    if (!screen) {
        engine::Log::error("Screen template without a screen component: " + name);
        // Marked missing although the file was readable: later requests then stop in findTemplate
        // instead of building and destroying an instance every time.
        missingTemplates_.insert(path);
        engine::Engine::current().destroy(*instance);
        return nullptr;
    }
    // Name and cache entry are set before the caller runs Init(), so the screen can already be
    // found by name during its own initialisation.
    screen->screenName = name;
    _cachedScreens[name] = engine::Ref<UIBaseScreenNew>(screen);
    screen->ScreenType = UIScreenExtend::UIScreenTool::ToUIScreenType(name);
    return screen;
}

bool UIScreenControllerNew::templateAvailable(const std::string& name, bool isPopup) {
    const std::string file = name + uiPrefabNameSuffix;
    const std::string path = (isPopup ? kPopupsFolder : kScreensFolder) + file;
    // Taken before findTemplate, which adds a failing path to the set itself; asked afterwards,
    // the path would always look known and the error would not be logged.
    const bool knownMissing = missingTemplates_.count(path) > 0;
    if (findTemplate(path)) {
        return true;
    }
    // A template that is there but does not parse has been named by the reader already.
    if (!knownMissing && !engine::Resources::find(path)) {
        engine::Log::error((isPopup ? "Popup prefab not found: " : "Screen prefab not found: ") + file);
    }
    return false;
}

UIBaseScreenNew* UIScreenControllerNew::_LoadScreenToCache(const std::string& name, bool isPopup) {
    const std::string path = (isPopup ? kPopupsFolder : kScreensFolder) + name + uiPrefabNameSuffix;
    // Done before loadFrom because this is the step that logs a missing template; loadFrom fails
    // on one silently.
    const bool found = templateAvailable(name, isPopup);
    const bool frontUI = !isPopup && name == kFrontUI;
    // FrontUI reports its two steps separately, first whether the template was found and then
    // whether an instance came of it. When the first fails the second report is not sent.
    if (frontUI) {
        SDKManager::Instance().TrackEvent("UE", "view_show",
                                          std::string("主页UI预制体 加载") + (found ? "True" : "False"));
    }
    if (!found) {
        return nullptr;
    }
    UIBaseScreenNew* screen = loadFrom(path, name, &anchorOr(isPopup ? popupAnchor : screenAnchor));
    if (frontUI) {
        SDKManager::Instance().TrackEvent("UE", "view_show",
                                          std::string("主页UI实例化") + (screen ? "True" : "False"));
    }
    if (screen) {
        // Runs once for each load, while Show() runs on every activation, since later requests are
        // served from the cache by screenOrLoad.
        screen->Init();
    }
    return screen;
}

UIBaseScreenNew* UIScreenControllerNew::screenOrLoad(const std::string& name, bool isPopup) {
    if (UIBaseScreenNew* cached = GetScreenFromCache(name)) {
        return cached;
    }
    return _LoadScreenToCache(name, isPopup);
}

// ---- screens ----------------------------------------------------------------------

void UIScreenControllerNew::_PushScreen(const std::string& name) {
    if (name.empty()) {
        return;
    }
    // Pausing makes sense only with a living runner, so the request is dropped after death or
    // without a game. SwitchScreen goes straight to _ActivateScreen and skips this check and the
    // next.
    if (name == kPauseUI && !runnerAlive()) {
        return;
    }
    // The in-run display must not be pushed over an open pause screen.
    if (name == kIngameUI && GetTopScreenName() == kPauseUI) {
        return;
    }
    _ActivateScreen(name);
}

// Puts a screen on top of the stack, after the present top has been hidden if there is one. The
// result is the cached screen, so it is null both when the screen cannot be shown and when it
// still waits, not yet loaded, for the old top to finish its exit; GameOverTriggered tells the two
// apart with templateAvailable.
UIBaseScreenNew* UIScreenControllerNew::_ActivateScreen(const std::string& name) {
    UIBaseScreenNew* cached = GetScreenFromCache(name);
    if (cached) {
        // Searched from the top down, so with a repeated name the most recent entry counts.
        auto last = std::find(_screenStack.rbegin(), _screenStack.rend(), name);
        if (last != _screenStack.rend() && _screenStack.size() >= 2) {
            // Drop what lies between the earlier entry and the top; the top stays to play its exit.
            auto from = last.base();
            // The base of a reverse iterator points one past the entry found. With FrontUI, A, B
            // on the stack and FrontUI requested, from is at A and to at B: A is erased, B plays
            // its exit, and the continuation then pushes FrontUI, giving FrontUI, B, FrontUI. When
            // the name is already on top, from lies beyond to and nothing is erased.
            auto to = _screenStack.end() - 1;
            if (from < to) {
                _screenStack.erase(from, to);
            }
        }
        // Already on top: it is shown again without an exit and without a second entry.
        if (!_screenStack.empty() && _screenStack.back() == name) {
            _ShowScreen(name, cached);
            return cached;
        }
    } else if (!templateAvailable(name, false)) {
        // A screen that cannot be shown never enters the stack: the one on top stays shown.
        return nullptr;
    }
    if (!_screenStack.empty()) {
        // The continuation can run frames later, when the controller may be gone, so it holds a
        // Ref and checks it before touching anything.
        engine::Ref<UIScreenControllerNew> me(this);
        auto continuation = [me, name] {
            if (!me) {
                return;
            }
            me->_screenStack.push_back(name);
            // Loading waits until the old screen has left. The name is on the stack before the
            // load, so a failure has to take it off again.
            UIBaseScreenNew* screen = me->screenOrLoad(name, false);
            if (!screen) {
                // The template held no screen: show the one beneath again.
                me->_screenStack.pop_back();
                if (!me->_screenStack.empty()) {
                    // A copy, not a reference: _ShowScreen raises listeners that may change the
                    // stack, and a reference into the vector could then dangle.
                    const std::string top = me->_screenStack.back();
                    me->_ShowScreen(top, me->GetScreenFromCache(top));
                }
                return;
            }
            me->_ShowScreen(name, screen);
        };
        if (UIBaseScreenNew* top = GetScreenFromCache(_screenStack.back())) {
            // Set before TryHide, so that the callback is in place even when the hide finishes at
            // once.
            top->Closed = continuation;
            top->TryHide();
        } else {
            continuation();
        }
        return GetScreenFromCache(name);
    }
    // With an empty stack there is no exit to wait for, so the screen is loaded first and enters
    // the stack only if that worked.
    UIBaseScreenNew* screen = screenOrLoad(name, false);
    if (screen) {
        _screenStack.push_back(name);
        _ShowScreen(name, screen);
    }
    return screen;
}

// Background and 3D camera are settled before the screen appears, and listeners of OnChangedScreen
// hear of it after Show(). A null screen still gets its background and the event.
void UIScreenControllerNew::_ShowScreen(const std::string& name, UIBaseScreenNew* screen) {
    _SetBackground(name);
    if (screen) {
        screen->Show();
    }
    OnChangedScreen.raise(name);
    ScreenDidChange(name);
}

void UIScreenControllerNew::ScreenDidChange(const std::string& name) {
    // The message label belongs to the run, so it goes as soon as another screen comes up.
    if (name != kIngameUI) {
        hideMessageLabel();
    }
}

void UIScreenControllerNew::hideMessageLabel() {
    if (messageHelper) {
        messageHelper->DisableShowLabel();
    }
}

void UIScreenControllerNew::_BackToPreviousScreen() {
    // The last screen must stay, as nothing would be left to show beneath it.
    if (_screenStack.size() < 2) {
        engine::Log::error("Tried to remove the only screen in the stack. You dun goofed.");
        return;
    }
    const std::string old = _screenStack.back();
    _screenStack.pop_back();
    if (UIBaseScreenNew* screen = GetScreenFromCache(old)) {
        // Unlike _ActivateScreen this does not wait: the old screen's exit and the return of the
        // one beneath start in the same call.
        screen->TryHide();
    }
    const std::string top = GetTopScreenName();
    if (UIBaseScreenNew* screen = GetScreenFromCache(top)) {
        screen->Show();
    }
    _SetBackground(top);
    ScreenDidChange(top);
}

void UIScreenControllerNew::setMainCameraEnabled(bool enabled) {
    // Looked up again when the reference is empty, since no main camera may have existed at
    // awake().
    if (!mainCamera) {
        mainCamera = engine::Camera::main();
    }
    if (mainCamera) {
        mainCamera->setEnabled(enabled);
    }
}

// Decides what lies behind a screen. Names in _screenNamesWithoutBackground get the 3D view and no
// shared background; the others get the shared background with the main camera off.
void UIScreenControllerNew::_SetBackground(const std::string& name) {
    const bool over3D = std::find(_screenNamesWithoutBackground.begin(), _screenNamesWithoutBackground.end(),
                                  name) != _screenNamesWithoutBackground.end();
    if (over3D) {
        if (backgroundScreenNew) {
            backgroundScreenNew->Hide();
        }
        setMainCameraEnabled(true);
        return;
    }
    // The shared panel is loaded the first time a screen needs it. A failed attempt is remembered
    // by path, so trying again with each screen stays cheap.
    if (!GetScreenFromCache(kNotebookPanel)) {
        const std::string path = std::string("Prefabs/Screens/") + kNotebookPanel;
        UIBaseScreenNew* panel = loadFrom(path, kNotebookPanel, &anchorOr(backgroundAnchor));
        if (panel) {
            // Overrides the type that loadFrom derived from the name.
            panel->ScreenType = UIScreenType::NotebookPanel;
            panel->Init();
            backgroundScreenNew = dynamic_cast<ShopBackgroundScreenNew*>(panel);
        }
    }
    // Bg1 is the default and the first list holding the name overrides it: CharacterScreen gets
    // Bg2 with the default table, PauseUI stays on Bg1. It is chosen before Show() below, so the
    // panel appears with the right choice in place.
    ShopBackgroundScreenNew::BackIndex = ShopBackgroundScreenNew::BgType::Bg1;
    for (const auto& [kind, names] : dicBgType2ScreenName) {
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            ShopBackgroundScreenNew::BackIndex = kind;
            break;
        }
    }
    // Without a background the 3D view stays on behind the screen rather than leaving it blank.
    if (backgroundScreenNew) {
        backgroundScreenNew->Show();
        setMainCameraEnabled(false);
    }
}

void UIScreenControllerNew::ShowMainMenu() {
    startRoutine(MainMenuRoutine());
}

// Waits frame by frame until the game has finished loading. Without a GameNew there is nothing to
// wait for and the menu comes at once.
engine::Routine UIScreenControllerNew::MainMenuRoutine() {
    auto loaded = [] { return !GameNew::Instance() || GameNew::IsLoadingFinished(); };
    while (!loaded()) {
        co_await engine::nextFrame();
    }
    // A run started in the meantime keeps its in-run display.
    if (GameNew* game = GameNew::Instance(); game && !game->IsInTopMenu.Value()) {
        co_return;
    }
    _ActivateScreen(kFrontUI);
}

void UIScreenControllerNew::GoToMainMenuFromGame() {
    startRoutine(LeaveRunRoutine());
}

// The game is returned to its top menu and unpaused first, and FrontUI follows one frame later.
// Without a GameNew only the screen changes.
engine::Routine UIScreenControllerNew::LeaveRunRoutine() {
    if (GameNew* game = GameNew::Instance()) {
        TasksManagerNew::Instance().inRun(false);
        game->StartTopMenu();
        game->TriggerPause(false);
    }
    co_await engine::nextFrame();
    _ActivateScreen(kFrontUI);
}

void UIScreenControllerNew::RecordRun() {
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        profile->RunCompleted();
    }
    TasksManagerNew::Instance().inRun(false);
}

void UIScreenControllerNew::GameOverTriggered() {
    // A repeated trigger with the game-over screen already on top must not record the same run
    // twice.
    if (GetTopScreenName() == kGameoverUI) {
        return;
    }
    RecordRun();
    // The game-over screen leads to the main menu; when it cannot be shown the menu
    // comes at once, so that the player is never left on the in-run display. A screen
    // still playing its exit has not loaded it yet: it is on its way, not missing.
    if (!_ActivateScreen(kGameoverUI) && !templateAvailable(kGameoverUI, false)) {
        _ActivateScreen(kFrontUI);
    }
}

// ---- popups -----------------------------------------------------------------------

void UIScreenControllerNew::_PushPopup(const std::string& name) {
    const std::string old = GetCurrentPopupName();
    const UIBaseScreenNew* oldPopup = old.empty() ? nullptr : GetScreenFromCache(old);
    // Measured before the new popup joins the queue, so it covers the old popup alone;
    // raisePopupDepths needs it afterwards, when the new popup has been loaded. With no popup
    // beneath it stays -1 and no depths are changed.
    const int a = oldPopup ? highestPanelDepth(oldPopup->gameObject()) : -1;
    _popupQueue.insert(_popupQueue.begin(), name);
    _ActivateNextPopup(old);
    raisePopupDepths(name, a);
}

// Shifts all panels of the new popup by one amount, so they keep their order among themselves
// while the lowest lands just above the old popup. With an old highest of 12 and new panels at 3
// and 5, the shift is 10 and they end at 13 and 15.
void UIScreenControllerNew::raisePopupDepths(const std::string& name, int oldHighest) {
    UIBaseScreenNew* popup = GetScreenFromCache(name);
    if (!popup || oldHighest < 0) {
        return;
    }
    auto panels = popup->gameObject().getComponentsInChildren<engine::UIPanel>(true);
    if (panels.empty()) {
        return;
    }
    int lowest = INT_MAX;
    for (const engine::UIPanel* panel : panels) {
        lowest = std::min(lowest, panel->depth());
    }
    // Depths stay far from the int limits, so the sums below cannot overflow.
    const long long c = static_cast<long long>(oldHighest) - lowest + 1;
    // A negative shift means the popup already lies above the old one and would only be lowered. A
    // huge one is refused to keep the addition within int.
    if (c < 0 || c > INT_MAX / 4) {
        return;
    }
    for (engine::UIPanel* panel : panels) {
        panel->setDepth(panel->depth() + static_cast<int>(c));
    }
}

void UIScreenControllerNew::_QueuePopup(const std::string& name) {
    hideMessageLabel();
    _popupQueue.push_back(name);
    // The flag stays set until PopupClosed, so a popup queued while another still plays its exit
    // waits, even if the queue looks empty by then; PopupClosed picks it up.
    if (!_popupActive) {
        _ActivateNextPopup("");
    }
}

void UIScreenControllerNew::QueuePopupRightAfterCurrentActivePopup(const std::string& name) {
    if (_popupQueue.empty()) {
        _QueuePopup(name);
        return;
    }
    // Index 1 is directly behind the head. Nothing is activated here: the newcomer's turn comes
    // when the head closes.
    _popupQueue.insert(_popupQueue.begin() + 1, name);
}

void UIScreenControllerNew::dropUnshowableHead() {
    // The check loads the head as a side effect, so after this loop a head that remains is in the
    // cache.
    while (!_popupQueue.empty() && !screenOrLoad(_popupQueue.front(), true)) {
        _popupQueue.erase(_popupQueue.begin());
    }
}

// Brings the popup at the head of the queue to the front, or switches the menu stage back on when
// none is left. The argument names the popup it was pushed over and is empty when the queue merely
// moved on.
void UIScreenControllerNew::_ActivateNextPopup(const std::string& old) {
    // Raised before the queue is looked at, so listeners also hear it when the last popup has just
    // closed.
    OnPopupShown.raise();
    dropUnshowableHead();
    if (_popupQueue.empty()) {
        ActivateAnchors(true);
        return;
    }
    const std::string head = _popupQueue.front();
    // Focus handlers may open or close popups, so the loop walks a copy of the queue. Popups
    // further back that are already visible lose focus, and a head that is still visible, such as
    // one uncovered by a closing popup, regains it.
    for (const auto& queued : std::vector<std::string>(_popupQueue)) {
        UIBaseScreenNew* popup = GetScreenFromCache(queued);
        if (popup && popup->isActive) {
            if (queued == head) {
                popup->GainFocus();
            } else {
                popup->LooseFocus();
            }
        }
    }
    ActivateAnchors(false);
    UIBaseScreenNew* popup = GetScreenFromCache(head);
    if (!popup) {
        return;
    }
    UIBaseScreenNew* top = GetScreenFromCache(GetTopScreenName());
    // The celebration takes the place of the screen beneath, except over the game-over screen,
    // which stays visible and lets several queued celebrations follow one another.
    if (head == kCelebrationPopup && top) {
        if (GetTopScreenName() == kGameoverUI) {
            RewardManagerNew::canShowMultipleQueuedCelebrations = true;
        } else {
            top->Hide();
        }
    }
    // A single entry means the popup lies directly on the top screen, which gives up its focus;
    // PopupClosed returns it once the queue is empty.
    if (_popupQueue.size() == 1 && top) {
        top->LooseFocus();
    }
    _popupActive = true;
    // A popup that was merely covered is still active and must not play its entrance again.
    if (!popup->isActive) {
        if (!old.empty()) {
            popup->parentScreen = old;
        }
        popup->Show();
    }
    OnChangedScreen.raise(head);
}

void UIScreenControllerNew::ClosePopup(const std::string&) {
    // The empty name makes _RemovePopup take the head.
    _RemovePopup("");
}

void UIScreenControllerNew::CloseAllPopups() {
    // A copy, because each _RemovePopup erases from the queue and may already start the next
    // popup.
    for (const auto& name : std::vector<std::string>(_popupQueue)) {
        _RemovePopup(name);
    }
}

void UIScreenControllerNew::CloseActivePopups(const std::string& stopAt) {
    // Without this check an unknown name would never stop the loop below, and all visible popups
    // would close.
    if (!IsPopupAlreadyQueued(stopAt)) {
        return;
    }
    // Names are gathered first and removed afterwards, as removal changes the queue. The popup
    // named by stopAt is included: with A, B, C queued, A and B visible and stopAt B, both A and B
    // close and C remains.
    std::vector<std::string> shown;
    for (const auto& name : _popupQueue) {
        UIBaseScreenNew* popup = GetScreenFromCache(name);
        if (popup && popup->isActive) {
            shown.push_back(name);
        }
        if (name == stopAt) {
            break;
        }
    }
    for (const auto& name : shown) {
        _RemovePopup(name);
    }
}

void UIScreenControllerNew::SaveAndDelayPopups() {
    // Cleared so that one request sets the queue aside once. The names are appended behind those
    // already delayed, which keeps their order.
    doSaveAndDelayRemainingPopups = false;
    _delayedPopups.insert(_delayedPopups.end(), _popupQueue.begin(), _popupQueue.end());
    _popupQueue.clear();
}

void UIScreenControllerNew::RequeueDelayedPopups() {
    std::vector<std::string> delayed;
    // Emptied before requeueing: _QueuePopup may show a popup at once, and names delayed again
    // meanwhile must land in a fresh list rather than in the one being walked.
    delayed.swap(_delayedPopups);
    for (const auto& name : delayed) {
        _QueuePopup(name);
    }
}

// Takes a popup off the queue and hides it; an empty name means the head, and a name that is not
// queued is ignored. The entry goes before the exit starts, so by the time PopupClosed runs the
// next popup is already at the head. With duplicates only the one nearest the head is removed.
void UIScreenControllerNew::_RemovePopup(const std::string& name) {
    if (_popupQueue.empty()) {
        return;
    }
    std::string removed = name;
    if (name.empty()) {
        removed = _popupQueue.front();
        _popupQueue.erase(_popupQueue.begin());
    } else {
        auto it = std::find(_popupQueue.begin(), _popupQueue.end(), name);
        if (it == _popupQueue.end()) {
            return;
        }
        _popupQueue.erase(it);
    }
    UIBaseScreenNew* popup = GetScreenFromCache(removed);
    if (!popup) {
        // Its template never loaded: nothing to hide, but the queue must move on.
        PopupClosed(removed);
        return;
    }
    engine::Ref<UIScreenControllerNew> me(this);
    // Captures the name by value and the controller as a Ref, as the exit may end after this call
    // has returned or after the controller is gone.
    popup->Closed = [me, removed] {
        if (me) {
            me->PopupClosed(removed);
        }
    };
    popup->TryHide();
    // The parent belongs to one showing only; the next push sets it anew.
    popup->parentScreen.clear();
}

// Runs after a popup's exit, or directly when it had no instance. The active flag falls first,
// then focus returns to the top screen if nothing is queued, then the remaining popups are set
// aside if requested, and only then does the next one start.
void UIScreenControllerNew::PopupClosed(const std::string& name) {
    OnPopupClosed.raise(name);
    _popupActive = false;
    if (_popupQueue.empty()) {
        const std::string top = GetTopScreenName();
        if (UIBaseScreenNew* screen = GetScreenFromCache(top)) {
            screen->GainFocus();
        }
        OnChangedScreen.raise(top);
    }
    if (doSaveAndDelayRemainingPopups) {
        SaveAndDelayPopups();
    }
    _ActivateNextPopup("");
    // Checked again after the activation, since that may have dropped unshowable popups or
    // listeners may have queued new ones. The ignore flag swallows one raise and resets itself;
    // the next emptying raises the event again.
    if (_popupQueue.empty() && !OnLastPopupClosed.empty()) {
        if (ignoreLastPopupClosed) {
            ignoreLastPopupClosed = false;
        } else {
            OnLastPopupClosed.raise();
        }
    }
}

void UIScreenControllerNew::PushComfirmPop(LanguageKey titleKey, LanguageKey contentKey, LanguageKey okKey,
                                           LanguageKey cancelKey, std::function<void(bool)> onConfirm) {
    _PushPopup(kComfirmPopup);
    // The push has loaded and shown the popup, so it can be filled now. If it could not be loaded,
    // the head is some other popup or none, and the cast keeps InitShow away from it.
    if (auto* popup = dynamic_cast<UIComfirmPopup*>(GetTopPopup())) {
        popup->InitShow(titleKey, contentKey, okKey, cancelKey, std::move(onConfirm));
    }
}

void UIScreenControllerNew::QueueChest() {
    // A celebration already at the head is not stacked on itself.
    if (GetCurrentPopupName() == kCelebrationPopup) {
        return;
    }
    if (_popupQueue.empty()) {
        _QueuePopup(kCelebrationPopup);
    } else {
        // Pushed rather than queued, so the celebration appears above the current popup instead of
        // waiting behind it.
        _PushPopup(kCelebrationPopup);
    }
}

namespace {
// Each unlock is its own reward: the profile keeps rewards apart by their id, so two
// unlocks must not share one.
std::int64_t nextRewardUid() {
    static std::int64_t last = 0;
    // The clock alone could repeat within a microsecond or step back. With last at 1000 and the
    // clock still at 1000 the result is 1001, so ids keep rising while the program runs.
    last = std::max(last + 1, engine::Clock::utcNowMicros());
    return last;
}

// Large rewards stop at the largest amount instead of wrapping round.
int addAmount(int have, int amount) {
    // Summed in 64 bits, then capped: 2147483640 plus 100 gives 2147483647. A negative amount
    // counts as 0, so a reward cannot take anything away.
    const long long sum = static_cast<long long>(have) + std::max(amount, 0);
    return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

CelebrationRewardNew unlockReward(CelebrationRewardOriginNew origin, CelebrationRewardTypeNew type) {
    CelebrationRewardNew reward;
    reward.CelebrationRewardOriginNew = origin;
    reward.rewardType = type;
    reward.Uid = nextRewardUid();
    return reward;
}
} // namespace

void UIScreenControllerNew::AddUnlockForHelmetToReward(HelmetsBase::HelmType helmType) {
    CelebrationRewardNew reward =
        unlockReward(CelebrationRewardOriginNew::HelmetUnlock, CelebrationRewardTypeNew::specialHelm);
    reward.helmType = helmType;
    RewardManagerNew::AddRewardToUnlock(reward, true);
}

void UIScreenControllerNew::ShowUnlockAnimationForHelmet(HelmetsBase::HelmType helmType) {
    // Registered before the popup is queued, because QueueChest may show the celebration at once
    // and the reward must be there by then.
    AddUnlockForHelmetToReward(helmType);
    QueueChest();
}

void UIScreenControllerNew::AddUnlockForCharacterToReward(CharactersNew::CharacterType characterType,
                                                          int themeIndex) {
    CelebrationRewardNew reward =
        unlockReward(CelebrationRewardOriginNew::CharacterUnlock, CelebrationRewardTypeNew::character);
    reward.characterType = characterType;
    reward.characterThemeIndex = themeIndex;
    RewardManagerNew::AddRewardToUnlock(reward, true);
}

void UIScreenControllerNew::ShowUnlockAnimationForCharacter(CharactersNew::CharacterType characterType,
                                                            int themeIndex) {
    // Same order as for helmets: reward first, then the popup that celebrates it.
    AddUnlockForCharacterToReward(characterType, themeIndex);
    QueueChest();
}

void UIScreenControllerNew::PayoutCelebrationReward(const CelebrationRewardNew& reward) {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    switch (reward.rewardType) {
    case CelebrationRewardTypeNew::coins:
        profile.amountOfCoins(addAmount(profile.amountOfCoins(), reward.amount));
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::EarnCoin, reward.amount, -1);
        break;
    case CelebrationRewardTypeNew::keys:
        profile.amountOfKeys(addAmount(profile.amountOfKeys(), reward.amount));
        break;
    case CelebrationRewardTypeNew::powerup:
        profile.IncreaseUpgradeAmount(reward.powerupType, reward.amount);
        break;
    // Other types, such as characters and helmets, add nothing to the balances here but are still
    // marked as paid out below.
    default:
        break;
    }
    // Marked as paid after the balances have changed, and saved last so that one save covers both.
    RewardManagerNew::RewardPayedOut(reward);
    profile.SaveIfDirty();
}

// ---- background, tutorial panel, floating texts, menu stage -------------------------

void UIScreenControllerNew::OpenBackLight(bool on) {
    if (backgroundScreenNew) {
        backgroundScreenNew->OpenBackLight(on);
    }
}

void UIScreenControllerNew::SetPopupBackground(bool on, ShopBackgroundScreenNew::BgType bgType) {
    if (backgroundScreenNew) {
        backgroundScreenNew->SetPopupBackground(on, bgType);
    }
}

// Prepares the tutorial panel, loading it on first use. The panel is cached by name but never
// enters the screen stack, so it is shown and hidden directly. ShowTutorial does nothing until
// this has succeeded once.
void UIScreenControllerNew::ReadyTutorial() {
    if (!GetScreenFromCache(kTutorialPanel)) {
        const std::string path = std::string("Prefabs/Screens/") + kTutorialPanel;
        // Taken before loadFrom, which records a failure itself, so that the error is logged on
        // the first attempt only.
        const bool knownMissing = missingTemplates_.count(path) > 0;
        if (UIBaseScreenNew* panel = loadFrom(path, kTutorialPanel, &anchorOr(backgroundAnchor))) {
            panel->ScreenType = UIScreenType::None;
            panel->Init();
        } else if (!knownMissing) {
            engine::Log::error(std::string("Screen prefab not found: ") + kTutorialPanel);
        }
    }
    if (auto* panel = dynamic_cast<TutorialPanelNew*>(GetScreenFromCache(kTutorialPanel))) {
        panel->Show();
        panel->Ready();
    }
}

void UIScreenControllerNew::ShowTutorial(engine::GameObject* target, const glm::vec3& offset, float angle) {
    if (auto* panel = dynamic_cast<TutorialPanelNew*>(GetScreenFromCache(kTutorialPanel))) {
        panel->Show(target, offset, angle);
    }
}

void UIScreenControllerNew::HideTutorial() {
    if (UIBaseScreenNew* panel = GetScreenFromCache(kTutorialPanel)) {
        panel->Hide();
    }
}

void UIScreenControllerNew::ActivateAnchors(bool active) {
    // The menu stage's models and anchors pause under popups.
    anchorsActive = active;
    // Without a model controller only the flag above changes. Anchors that are not set are
    // skipped.
    if (UIModelControllerNew* models = UIModelControllerNew::Instance()) {
        for (auto* anchor : {&models->CharacterAnchor, &models->GameOverAnchor,
                             &models->CelebrationPopupAnchor, &models->PauseScreenAnchor}) {
            if (*anchor) {
                (*anchor)->setActive(active);
            }
        }
    }
    // The menu models' idle clips under MenuElements3D follow once the menu character's clip
    // sequencer exists; until then they have none to pause.
}

void UIScreenControllerNew::RecalculateViewportRectForClipCamera(engine::Camera* camera, bool popupSized) {
    // A null camera, or one without a clipping component, is left alone.
    if (auto* clipping = camera ? camera->getComponent<UICameraScreenClippingNew>() : nullptr) {
        clipping->CalculateClipping(popupSized);
    }
}

void UIScreenControllerNew::SpawnCollectText(const glm::vec3& position, const std::string& text) {
    engine::GameObject& anchor = anchorOr(superPopupAnchor);
    engine::GameObject& object = engine::Engine::current().createObject("CollectText", &anchor);
    object.setLayer(anchor.layer());
    auto& panel = object.addComponent<engine::UIPanel>();
    panel.setDepth(11);
    auto& label = object.addComponent<engine::UILabel>();
    if (!FloatingTextFont.empty()) {
        label.setFont(FloatingTextFont);
    }
    label.setFontSize(20);
    label.setText(text);
    // Starts with alpha 0; FloatingText fades it in, so the text does not flash up at full
    // strength for a frame.
    label.setColor(engine::Color(250.0f / 255, 198.0f / 255, 60.0f / 255, 0));
    const glm::vec3 at = object.transform().position();
    // Only x and y come from the caller. The depth the object got from its anchor is kept, so the
    // text stays in the plane of the interface.
    object.transform().setPosition({position.x, position.y, at.z});
    startRoutine(FloatingText(engine::Ref<engine::GameObject>(&object)));
}

namespace {
// Each step moves by frame time over its duration from the value read at its first step.
engine::Routine fadeLabel(engine::Ref<engine::GameObject> object, float to, float duration) {
    auto* label = object ? object->getComponent<engine::UILabel>() : nullptr;
    // Starting from the current alpha lets the same routine fade in and out.
    const float from = label ? label->color().a : 0.0f;
    for (float f = 0; f < 1;) {
        // Capped at 1 so the last step lands exactly on the target. At 0.02 s a frame, a 0.1 s
        // fade advances 0.2 each time and takes about five frames.
        f = std::min(1.0f, f + engine::Time::deltaTime() / duration);
        // Fetched anew each frame, because the object may have been destroyed during the wait.
        if (label = object ? object->getComponent<engine::UILabel>() : nullptr; label) {
            label->setAlpha(from + (to - from) * f);
        }
        co_await engine::nextFrame();
    }
}

engine::Routine moveUp(engine::Ref<engine::GameObject> object, float distance, float duration) {
    const glm::vec3 from = object ? object->transform().localPosition() : glm::vec3(0);
    // Ends early once the object is gone, whereas fadeLabel runs out its time so that the caller's
    // schedule holds.
    for (float f = 0; f < 1 && object;) {
        f = std::min(1.0f, f + engine::Time::deltaTime() / duration);
        object->transform().setLocalPosition(from + glm::vec3(0, distance * f, 0));
        co_await engine::nextFrame();
    }
}
} // namespace

// The text's whole life: it fades in for 0.1 s, then rises 50 units over 1 s while this routine
// waits 0.8 s and fades out for 0.2 s. Rise and fade-out both end at about 1.1 s, and the last
// 0.25 s leave a margin before the object is destroyed.
engine::Routine UIScreenControllerNew::FloatingText(engine::Ref<engine::GameObject> object) {
    co_await fadeLabel(object, 1, 0.1f);
    // Started, not awaited, so that the rise runs alongside the fade-out.
    startRoutine(moveUp(object, 50, 1.0f));
    co_await engine::seconds(0.8);
    co_await fadeLabel(object, 0, 0.2f);
    co_await engine::seconds(0.25);
    if (object) {
        engine::Engine::current().destroy(*object);
    }
}

// ---- application notifications ----------------------------------------------------

void UIScreenControllerNew::lateUpdate() {
    // Resume comes first, so a key pressed in the same step is matched against the screens as the
    // resume leaves them.
    resumeStep();
    desktopKeys();
}

void UIScreenControllerNew::desktopKeys() {
    const bool main = engine::Input::getKeyDown(engine::KeyCode::Return);
    const bool back = engine::Input::backKeyDown();
    // Return and Escape end the typing in a field rather than pressing the screen's buttons.
    if ((!main && !back) || engine::UIInput::keysTaken()) {
        return;
    }
    // While popups are queued the keys go to the head or nowhere; they do not fall through to the
    // screen beneath.
    UIBaseScreenNew* target = isShowingPopup() ? GetTopPopup() : GetScreenFromCache(GetTopScreenName());
    if (!target || !target->isActive) {
        return;
    }
    // Return wins when both keys go down in the same frame.
    if (main) {
        target->OnMainKey();
    } else {
        target->OnBackKey();
    }
}

void UIScreenControllerNew::resumeStep() {
    if (!_isApplicationResuming) {
        return;
    }
    // Cleared before anything is pushed or raised, so one resume is handled once even if a
    // listener causes another notification.
    _isApplicationResuming = false;
    if (!_screenStack.empty() && GetTopScreenName() == kIngameUI) {
        GameNew* game = GameNew::Instance();
        // The pause screen is for a living runner past the intro. Without a GameNew this is true,
        // yet _PushScreen still declines the pause screen through runnerAlive.
        const bool inRun = !game || (!game->isDead && game->IsIntroEnd);
        if (inRun && GetCurrentPopupName() != kGamingTestPopup) {
            _PushScreen(kPauseUI);
        }
    }
    OnApplicationResumed().raise();
}

void UIScreenControllerNew::onApplicationPause(bool paused) {
    if (isGetBtnPressed) {
        return;
    }
    if (paused) {
        // Saved at once, as the application may not come back from the background. The return only
        // sets a flag, and resumeStep does the work in the next lateUpdate.
        saveProfile();
    } else {
        _isApplicationResuming = true;
    }
}

void UIScreenControllerNew::onApplicationFocus(bool focused) {
    _gameIsFocused = focused;
    if (!isGetBtnPressed) {
        // Losing focus counts as a pause and regaining it as a resume. If the platform sends both
        // notifications, they set the same flag and the resume is still handled once.
        onApplicationPause(!focused);
    }
    // Stops the run the moment focus is lost. Switching away mid-run thus saves the profile and
    // freezes time; on return the flag is set and resumeStep pushes PauseUI.
    if (!focused && GetTopScreenName() == kIngameUI && runnerAlive()) {
        engine::Time::setTimeScale(0);
    }
}

void UIScreenControllerNew::onApplicationQuit() {
    // Stands in for the run controller's save when it is switched off at the end.
    saveProfile();
}
