#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/CelebrationRewardNew.h"
#include "game/core/LanguageKey.h"
#include "game/ui_framework/ShopBackgroundScreenNew.h"

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class UICamera;
class Template;
} // namespace engine
class UIBaseScreenNew;
class UIMessageHelperNew;

// The fields of the screen controller and their defaults.
class UIScreenControllerBase : public engine::Component {
public:
    enum class DeviceType { Android = 0, iPhone = 1, iPad = 2, iPhoneX = 3 };

    void fields(engine::FieldVisitor& v) override;

    std::vector<std::string> _screenStack;
    std::vector<std::string> _popupQueue;
    std::vector<std::string> _delayedPopups;
    std::map<std::string, engine::Ref<UIBaseScreenNew>, std::less<>> _cachedScreens;
    bool _popupActive = false;
    bool _isApplicationResuming = false;
    bool _gameIsFocused = true;
    bool doSaveAndDelayRemainingPopups = false;
    bool ignoreLastPopupClosed = false;
    // While set (the run's intro), pause and focus notifications are ignored.
    inline static bool isGetBtnPressed = false;
    // Screens shown over the 3D view, without the shared background.
    std::vector<std::string> _screenNamesWithoutBackground{"FrontUI", "IngameUI"};
    // Screens with a background other than the first, in the order they are looked up.
    std::vector<std::pair<ShopBackgroundScreenNew::BgType, std::vector<std::string>>> dicBgType2ScreenName{
        {ShopBackgroundScreenNew::BgType::Bg2, {"CharacterScreen"}}};
    std::string uiPrefabNameSuffix;
    DeviceType curDeviceType = DeviceType::Android;
    // Parents of the backgrounds and tutorial panel, screens, popups and floating texts
    // (set in the scene; the controller's own object when unset).
    engine::Ref<engine::GameObject> backgroundAnchor, screenAnchor, popupAnchor, superPopupAnchor;
    engine::Ref<engine::UICamera> kivoCamera;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> CameraOverlay2d;
    engine::Ref<engine::GameObject> MenuElements3D;
    engine::Ref<engine::GameObject> root;
    engine::Ref<UIMessageHelperNew> messageHelper;
    engine::Ref<ShopBackgroundScreenNew> backgroundScreenNew;
    std::string FloatingTextFont;
    bool LoadMenuOnStart = false;
    // Whether the menu stage's anchors and models are on; off while a popup is shown.
    bool anchorsActive = true;
};

// The one place through which screens and popups are opened and closed, by name: a
// stack of screens (the top is shown), a queue of popups (the head is shown), each
// loaded from its template on first use and kept. It chooses the shared background,
// switches the 3D view and the menu stage on and off, saves the profile when the
// application is paused and brings up the pause screen when a run is resumed.
class UIScreenControllerNew : public UIScreenControllerBase {
    ENGINE_COMPONENT(UIScreenControllerNew)

    static constexpr const char* kScreensFolder = "Prefabs/screens/";
    static constexpr const char* kPopupsFolder = "Prefabs/popups/";
    static constexpr const char* kFrontUI = "FrontUI";
    static constexpr const char* kIngameUI = "IngameUI";
    static constexpr const char* kGameoverUI = "GameoverUI";
    static constexpr const char* kPauseUI = "PauseUI";
    static constexpr const char* kNotebookPanel = "NotebookPanel";
    static constexpr const char* kTutorialPanel = "TutorialPanelNew";
    static constexpr const char* kCelebrationPopup = "CelebrationPopup";
    static constexpr const char* kComfirmPopup = "ComfirmPopup";

    // The scene's controller, found on first use; null when there is none.
    static UIScreenControllerNew* Instance();
    static bool isInstanced() { return Instance() != nullptr; }
    // Raised in the first step after the application resumes.
    static engine::Event<>& OnApplicationResumed();
    // The run's end in the profile and the missions, also when no controller is loaded.
    static void RecordRun();

    engine::Event<const std::string&> OnChangedScreen;
    engine::Event<> OnPopupShown;
    engine::Event<const std::string&> OnPopupClosed;
    engine::Event<> OnLastPopupClosed;

    bool GameIsFocused() const { return _gameIsFocused; }
    bool IsApplicationResuming() const { return _isApplicationResuming; }
    static bool CheckNetwork() { return false; }

    // Screens.
    void SwitchScreen(const std::string& name) { _ActivateScreen(name); }
    void PushScreen(const std::string& name) { _PushScreen(name); }
    void BackToPrevious() { _BackToPreviousScreen(); }
    void ShowMainMenu();
    void GoToMainMenuFromGame();
    void GameOverTriggered();

    // Popups: pushed to the head above the shown one, or queued behind the others.
    void PushPopup(const std::string& name) { _PushPopup(name); }
    void QueuePopup(const std::string& name) { _QueuePopup(name); }
    void QueuePopupRightAfterCurrentActivePopup(const std::string& name);
    // Closes the head popup; the name is not consulted.
    void ClosePopup(const std::string& name = "");
    void CloseAllPopups();
    void CloseActivePopups(const std::string& stopAt);
    void SaveAndDelayPopups();
    void RequeueDelayedPopups();
    void PushComfirmPop(LanguageKey titleKey, LanguageKey contentKey, LanguageKey okKey,
                        LanguageKey cancelKey, std::function<void(bool)> onConfirm);
    void QueueChest();

    // Unlocks wait in the profile for their celebration; the Show calls also queue it.
    void ShowUnlockAnimationForHelmet(HelmetsBase::HelmType helmType);
    void AddUnlockForHelmetToReward(HelmetsBase::HelmType helmType);
    void ShowUnlockAnimationForCharacter(CharactersNew::CharacterType characterType, int themeIndex);
    void AddUnlockForCharacterToReward(CharactersNew::CharacterType characterType, int themeIndex);
    void PayoutCelebrationReward(const CelebrationRewardNew& reward);

    // Background, tutorial panel, floating texts and the menu stage.
    void OpenBackLight(bool on);
    void SetPopupBackground(bool on, ShopBackgroundScreenNew::BgType bgType);
    void ReadyTutorial();
    void ShowTutorial(engine::GameObject* target, const glm::vec3& offset, float angle);
    void HideTutorial();
    void SpawnCollectText(const glm::vec3& position, const std::string& text);
    void ActivateAnchors(bool active);
    void RecalculateViewportRectForClipCamera(engine::Camera* camera, bool popupSized);
    void UpdateKivoTouchThresholds();

    // Queries.
    UIBaseScreenNew* GetScreenFromCache(const std::string& name) const;
    // "" when the stack is empty.
    std::string GetTopScreenName() const;
    UIBaseScreenNew* GetTopPopup() const;
    std::string GetCurrentPopupName() const;
    bool IsPopupQueueEmpty() const { return _popupQueue.empty(); }
    bool isShowingPopup() const { return !_popupQueue.empty(); }
    bool IsPopupAlreadyQueued(const std::string& name) const;
    const std::vector<std::string>& ScreenStack() const { return _screenStack; }
    const std::vector<std::string>& PopupQueue() const { return _popupQueue; }
    const std::vector<std::string>& DelayedPopups() const { return _delayedPopups; }

    void awake() override;
    void start() override;
    void onDestroy() override;
    void lateUpdate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

private:
    UIBaseScreenNew* _ActivateScreen(const std::string& name);
    void _PushScreen(const std::string& name);
    void _ShowScreen(const std::string& name, UIBaseScreenNew* screen);
    void _BackToPreviousScreen();
    void ScreenDidChange(const std::string& name);
    void _SetBackground(const std::string& name);
    void _PushPopup(const std::string& name);
    void _QueuePopup(const std::string& name);
    void _ActivateNextPopup(const std::string& old);
    void _RemovePopup(const std::string& name);
    void PopupClosed(const std::string& name);
    // Loads and caches a screen, popup or panel; none (after one error naming it) when
    // its template is missing, does not parse or holds no screen.
    UIBaseScreenNew* _LoadScreenToCache(const std::string& name, bool isPopup);
    UIBaseScreenNew* loadFrom(const std::string& path, const std::string& name, engine::GameObject* parent);
    std::shared_ptr<const engine::Template> findTemplate(const std::string& path);
    // Whether the template can be read; names it in the log the first time it cannot.
    bool templateAvailable(const std::string& name, bool isPopup);
    UIBaseScreenNew* screenOrLoad(const std::string& name, bool isPopup);
    // Drops popups at the head that cannot be shown, so that the queue never stalls.
    void dropUnshowableHead();
    void raisePopupDepths(const std::string& name, int oldHighest);
    void hideMessageLabel();
    engine::GameObject& anchorOr(const engine::Ref<engine::GameObject>& anchor);
    void setMainCameraEnabled(bool enabled);
    void resumeStep();
    // Return and Escape go to the head popup, or to the top screen when none is shown.
    void desktopKeys();
    engine::Routine MainMenuRoutine();
    engine::Routine LeaveRunRoutine();
    engine::Routine FloatingText(engine::Ref<engine::GameObject> label);

    // Templates that failed once are not read again, and named in the log only once.
    std::set<std::string, std::less<>> missingTemplates_;
};
