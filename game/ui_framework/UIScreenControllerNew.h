#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class UIBaseScreenNew;

// The one place through which screens and popups are opened and closed, by name: a
// stack of screens (the top is shown), a queue of popups (the head is shown), each
// loaded from its template on first use and kept. It also saves the profile when the
// application is paused or loses focus, and brings up the pause screen when a run is
// resumed.
class UIScreenControllerNew : public engine::Component {
    ENGINE_COMPONENT(UIScreenControllerNew)

    static constexpr const char* kScreensFolder = "Prefabs/screens/";
    static constexpr const char* kPopupsFolder = "Prefabs/popups/";

    // The scene's controller, found on first use; null when there is none.
    static UIScreenControllerNew* Instance();
    static bool isInstanced() { return Instance() != nullptr; }
    // While set (the run's intro), pause and focus notifications are ignored.
    inline static bool isGetBtnPressed = false;

    void fields(engine::FieldVisitor& v) override;

    bool GameIsFocused() const { return _gameIsFocused; }
    bool IsApplicationResuming() const { return _isApplicationResuming; }

    // Screens.
    void SwitchScreen(const std::string& name);
    void PushScreen(const std::string& name);
    // Back to the top menu: every screen of the run leaves the stack, and the main
    // menu shows when its template is there.
    void ShowMainMenu();
    // Popups: pushed to the head above the shown one, or queued behind the others.
    void PushPopup(const std::string& name);
    void QueuePopup(const std::string& name);
    // Closes the head popup; the name is not consulted.
    void ClosePopup(const std::string& name = "");
    void CloseAllPopups();

    // Queries.
    UIBaseScreenNew* GetScreenFromCache(const std::string& name) const;
    // "" when the stack is empty.
    std::string GetTopScreenName() const;
    UIBaseScreenNew* GetTopPopup() const;
    std::string GetCurrentPopupName() const;
    bool IsPopupQueueEmpty() const { return _popupQueue.empty(); }
    bool IsPopupAlreadyQueued(const std::string& name) const;
    const std::vector<std::string>& ScreenStack() const { return _screenStack; }
    const std::vector<std::string>& PopupQueue() const { return _popupQueue; }

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

    // Parents of loaded screens and popups (set in the scene; this object when unset).
    engine::Ref<engine::GameObject> screenAnchor;
    engine::Ref<engine::GameObject> popupAnchor;
    // Appended to every template path.
    std::string uiPrefabNameSuffix;

private:
    UIBaseScreenNew* _ActivateScreen(const std::string& name);
    void _PushScreen(const std::string& name);
    void _ShowScreen(const std::string& name, UIBaseScreenNew* screen);
    UIBaseScreenNew* _LoadScreenToCache(const std::string& name, bool isPopup);
    UIBaseScreenNew* screenOrLoad(const std::string& name, bool isPopup);
    void _ActivateNextPopup(const std::string& old);
    void _RemovePopup(const std::string& name);
    void PopupClosed(const std::string& name);
    void resumeStep();

    std::vector<std::string> _screenStack;
    std::vector<std::string> _popupQueue;
    std::map<std::string, engine::Ref<UIBaseScreenNew>, std::less<>> _cachedScreens;
    bool _popupActive = false;
    bool _gameIsFocused = true;
    bool _isApplicationResuming = false;
};
