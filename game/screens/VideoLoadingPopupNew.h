#pragma once

#include "game/platform_sdk/AdType.h"
#include "game/ui_framework/UIBaseScreenNew.h"

// The fields of the popup that waits while a rewarded video loads.
class VideoLoadingPopupBase : public UIBaseScreenNew {
public:
    void fields(engine::FieldVisitor& v) override;

    int frame = 0;
    AdType adType = AdType::RewardedVideo;
    // Frames the popup waits before it gives up and closes.
    int max = 1800;
    int rewardId = 0;
    int delay = 0;
    int max_delay = 60;
    int min_delay = 10;
};

// "VideoLoadingPopup": stands over the screen while a video loads and closes itself after
// `max` frames of play; frames while the run is paused do not count.
class VideoLoadingPopupNew : public VideoLoadingPopupBase {
    ENGINE_COMPONENT(VideoLoadingPopupNew)

    static constexpr const char* kName = "VideoLoadingPopup";

    void Show() override;
    void update() override;

private:
    // Closing is asked for once: the popup may stay active through its exit, and a second
    // close would take down whatever popup lies under it.
    bool closing_ = false;
};
