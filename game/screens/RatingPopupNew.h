#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Animation;
class GameObject;
class UILabel;
} // namespace engine

// "RatingPopup": the older rating popup. A tapped star fills the stars up to it with one
// clip; the submit button then shows, and closes the popup.
class RatingPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(RatingPopupNew)

    static constexpr const char* kName = "RatingPopup";

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    // The star's object name, "star1" to "star5".
    void OnStarClick(std::string_view star);
    void OkClicked();
    // The share of the clip a star plays: a fifth per star, 0 for another name.
    static float ShareOfClip(std::string_view star);

    bool isInAni = false;
    bool isLowStar = false;
    engine::Ref<engine::UILabel> titleLbl, descripeLbl, rateLbl;
    engine::Ref<engine::GameObject> SubmitButton;
    std::array<engine::Ref<engine::GameObject>, 5> stars;
    engine::Ref<engine::Animation> rateStarAni;

private:
    engine::Routine PlayTo(float seconds, bool low);
    void RefreshLabels(bool low);
    // The clip's state, frozen (speed 0) or running (speed 1).
    void SetSpeed(float speed);
    float ClipLength() const;
};
