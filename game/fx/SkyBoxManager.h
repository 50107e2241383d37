#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/fx/DayTimeType.h"
#include "game/track/MapType.h"

// The sky: the gradient colours of each time of day, given to the shaders and to the
// camera's sky, and the sky object kept far ahead of the camera. The start-up sky goes
// after ten seconds.
class SkyBoxManager : public engine::Component {
    ENGINE_COMPONENT(SkyBoxManager)

    static constexpr float kStartSkyLifetime = 10;
    static constexpr float kSkyHeight = -44.5f;
    static constexpr float kSkyAhead = 990;

    static SkyBoxManager* Instance();

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;

    // The colours of t (Dark, Dusk, else Day); the value is kept as given.
    void SetSkyBox(int dayTime);

    MapType CurrentMap = MapType::General;
    int CurrentDayTime = static_cast<int>(DayTimeType::Dusk);
    engine::Ref<engine::GameObject> DaySky, DuskSky, DarkSky;
    engine::Color DaySkyTopColor{0.33f, 0.6f, 0.95f, 1}, DaySkyBottomColor{0.82f, 0.92f, 1, 1};
    engine::Color DuskSkyTopColor{0.35f, 0.25f, 0.55f, 1}, DuskSkyBottomColor{1, 0.62f, 0.4f, 1};
    engine::Color DarkSkyTopColor{0.03f, 0.05f, 0.16f, 1}, DarkSkyBottomColor{0.16f, 0.2f, 0.38f, 1};
    engine::Ref<engine::GameObject> startSkyBox;
    engine::Ref<engine::Camera> characterCM;

private:
    engine::Routine dropStartSky();
};
