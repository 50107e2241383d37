#include "game/ui_framework/UIScreenControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"
#include "game/ui_framework/UIScreenTool.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(UIScreenControllerNew);

namespace {
engine::Ref<UIScreenControllerNew> gInstance;

constexpr const char* kIngameUI = "IngameUI";
constexpr const char* kPauseUI = "PauseUI";
// The developer popup pauses the run itself; a resume must not cover it with the pause screen.
constexpr const char* kGamingTestPopup = "GamingTestPopup";

void saveProfile() {
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        profile->SaveIfDirty();
    }
}

bool runnerAlive() {
    GameNew* game = GameNew::Instance();
    return game && !game->isDead;
}
} // namespace

UIScreenControllerNew* UIScreenControllerNew::Instance() {
    if (!gInstance && engine::Engine::hasCurrent()) {
        gInstance = engine::Engine::current().findObjectOfType<UIScreenControllerNew>(true);
    }
    return gInstance.get();
}

void UIScreenControllerNew::fields(engine::FieldVisitor& v) {
    v("screenAnchor", screenAnchor);
    v("popupAnchor", popupAnchor);
    v("uiPrefabNameSuffix", uiPrefabNameSuffix);
}

void UIScreenControllerNew::awake() {
    gInstance = engine::Ref<UIScreenControllerNew>(this);
}

void UIScreenControllerNew::onDestroy() {
    if (gInstance.get() == this) {
        gInstance.reset();
    }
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
    return _popupQueue.empty() ? nullptr : GetScreenFromCache(_popupQueue.front());
}

std::string UIScreenControllerNew::GetCurrentPopupName() const {
    return _popupQueue.empty() ? std::string() : _popupQueue.front();
}

bool UIScreenControllerNew::IsPopupAlreadyQueued(const std::string& name) const {
    return std::find(_popupQueue.begin(), _popupQueue.end(), name) != _popupQueue.end();
}

// ---- loading ----------------------------------------------------------------------

UIBaseScreenNew* UIScreenControllerNew::_LoadScreenToCache(const std::string& name, bool isPopup) {
    const std::string file = name + uiPrefabNameSuffix;
    auto source = engine::Resources::loadTemplate((isPopup ? kPopupsFolder : kScreensFolder) + file);
    if (!source) {
        engine::Log::error((isPopup ? "Popup prefab not found: " : "Screen prefab not found: ") + file);
        return nullptr;
    }
    engine::GameObject* parent = isPopup ? popupAnchor.get() : screenAnchor.get();
    engine::GameObject* instance =
        engine::Engine::current().instantiate(*source, parent ? parent : &gameObject());
    if (!instance) {
        return nullptr;
    }
    auto* screen = instance->getComponent<UIBaseScreenNew>();
    if (!screen) {
        engine::Log::error("Screen template without a screen component: " + file);
        engine::Engine::current().destroy(*instance);
        return nullptr;
    }
    screen->screenName = name;
    _cachedScreens[name] = engine::Ref<UIBaseScreenNew>(screen);
    screen->ScreenType = UIScreenExtend::UIScreenTool::ToUIScreenType(name);
    screen->Init();
    return screen;
}

UIBaseScreenNew* UIScreenControllerNew::screenOrLoad(const std::string& name, bool isPopup) {
    if (UIBaseScreenNew* cached = GetScreenFromCache(name)) {
        return cached;
    }
    return _LoadScreenToCache(name, isPopup);
}

// ---- screens ----------------------------------------------------------------------

void UIScreenControllerNew::SwitchScreen(const std::string& name) {
    _ActivateScreen(name);
}

void UIScreenControllerNew::PushScreen(const std::string& name) {
    _PushScreen(name);
}

void UIScreenControllerNew::ShowMainMenu() {
    while (!_screenStack.empty()) {
        const std::string top = _screenStack.back();
        _screenStack.pop_back();
        if (UIBaseScreenNew* screen = GetScreenFromCache(top); screen && screen->isActive) {
            screen->Hide();
        }
    }
    const std::string menu = "FrontUI";
    if (engine::Resources::find(kScreensFolder + menu + uiPrefabNameSuffix)) {
        _ActivateScreen(menu);
    }
}

void UIScreenControllerNew::_PushScreen(const std::string& name) {
    if (name.empty()) {
        return;
    }
    if (name == kPauseUI && !runnerAlive()) {
        return;
    }
    if (name == kIngameUI && GetTopScreenName() == kPauseUI) {
        return;
    }
    _ActivateScreen(name);
}

UIBaseScreenNew* UIScreenControllerNew::_ActivateScreen(const std::string& name) {
    UIBaseScreenNew* cached = GetScreenFromCache(name);
    if (cached) {
        auto last = std::find(_screenStack.rbegin(), _screenStack.rend(), name);
        if (last != _screenStack.rend() && _screenStack.size() >= 2) {
            // Drop what lies between the earlier entry and the top; the top stays to play its exit.
            auto from = last.base();
            auto to = _screenStack.end() - 1;
            if (from < to) {
                _screenStack.erase(from, to);
            }
        }
        if (!_screenStack.empty() && _screenStack.back() == name) {
            _ShowScreen(name, cached);
            return cached;
        }
    }
    if (!_screenStack.empty()) {
        engine::Ref<UIScreenControllerNew> me(this);
        auto continuation = [me, name] {
            if (!me) {
                return;
            }
            me->_screenStack.push_back(name);
            me->_ShowScreen(name, me->screenOrLoad(name, false));
        };
        if (UIBaseScreenNew* top = GetScreenFromCache(_screenStack.back())) {
            top->Closed = continuation;
            top->TryHide();
        } else {
            // A top whose template never loaded has nothing to hide.
            continuation();
        }
        return GetScreenFromCache(name);
    }
    _screenStack.push_back(name);
    UIBaseScreenNew* screen = screenOrLoad(name, false);
    _ShowScreen(name, screen);
    return screen;
}

void UIScreenControllerNew::_ShowScreen(const std::string&, UIBaseScreenNew* screen) {
    if (screen) {
        screen->Show();
    }
}

// ---- popups -----------------------------------------------------------------------

void UIScreenControllerNew::PushPopup(const std::string& name) {
    std::string old = GetCurrentPopupName();
    _popupQueue.insert(_popupQueue.begin(), name);
    _ActivateNextPopup(old);
}

void UIScreenControllerNew::QueuePopup(const std::string& name) {
    _popupQueue.push_back(name);
    if (!_popupActive) {
        _ActivateNextPopup("");
    }
}

void UIScreenControllerNew::_ActivateNextPopup(const std::string& old) {
    if (_popupQueue.empty()) {
        return;
    }
    const std::string head = _popupQueue.front();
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
    UIBaseScreenNew* popup = screenOrLoad(head, true);
    if (!popup) {
        return;
    }
    if (_popupQueue.size() == 1) {
        if (UIBaseScreenNew* top = GetScreenFromCache(GetTopScreenName())) {
            top->LooseFocus();
        }
    }
    _popupActive = true;
    if (!popup->isActive) {
        if (!old.empty()) {
            popup->parentScreen = old;
        }
        popup->Show();
    }
}

void UIScreenControllerNew::ClosePopup(const std::string&) {
    _RemovePopup("");
}

void UIScreenControllerNew::CloseAllPopups() {
    for (const auto& name : std::vector<std::string>(_popupQueue)) {
        _RemovePopup(name);
    }
}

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
    popup->Closed = [me, removed] {
        if (me) {
            me->PopupClosed(removed);
        }
    };
    popup->TryHide();
    popup->parentScreen.clear();
}

void UIScreenControllerNew::PopupClosed(const std::string&) {
    _popupActive = false;
    if (_popupQueue.empty()) {
        if (UIBaseScreenNew* top = GetScreenFromCache(GetTopScreenName())) {
            top->GainFocus();
        }
    }
    _ActivateNextPopup("");
}

// ---- application notifications ----------------------------------------------------

void UIScreenControllerNew::lateUpdate() {
    resumeStep();
}

void UIScreenControllerNew::resumeStep() {
    if (!_isApplicationResuming) {
        return;
    }
    _isApplicationResuming = false;
    if (GetTopScreenName() != kIngameUI) {
        return;
    }
    GameNew* game = GameNew::Instance();
    bool inRun = !game || (!game->isDead && game->IsIntroEnd);
    if (inRun && GetCurrentPopupName() != kGamingTestPopup) {
        _PushScreen(kPauseUI);
    }
}

void UIScreenControllerNew::onApplicationPause(bool paused) {
    if (isGetBtnPressed) {
        return;
    }
    if (paused) {
        saveProfile();
    } else {
        _isApplicationResuming = true;
    }
}

void UIScreenControllerNew::onApplicationFocus(bool focused) {
    _gameIsFocused = focused;
    if (!isGetBtnPressed) {
        onApplicationPause(!focused);
    }
    if (!focused && GetTopScreenName() == kIngameUI && runnerAlive()) {
        engine::Time::setTimeScale(0);
    }
}

void UIScreenControllerNew::onApplicationQuit() {
    // Stands in for the run controller's save when it is switched off at the end.
    saveProfile();
}
