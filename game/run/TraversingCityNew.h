#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "game/run/CameraCullingNew.h"
#include "game/run/CharacterStateNew.h"
#include "game/run/FadeDataNew.h"
#include "game/run/RunningNew.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

class CharacterCameraNew;
class GameNew;
class TrackControllerNew;

// The city-crossing state's fields.
class TraversingCityBase : public CharacterStateNew {
public:
    // The camera's flash; found on the follow camera when the scene does not name it.
    engine::Ref<CameraCullingNew> cameraCulling;
    // Where the runner stands in the next city.
    glm::vec3 position{0};
    float progress = 0;
    std::shared_ptr<engine::AsyncOperation> ao;
    std::string nextCitySceneName;
    RunningBase::RunPositions currentRunPosition = RunningBase::RunPositions::ground;

    void fields(engine::FieldVisitor& v) override { v("cameraCulling", cameraCulling); }
};

// Crossing from one city to the next behind a colour flash: once the screen is covered
// the track and the runner move into the next city, the camera is reset there, and the
// run goes back to the running state while the flash fades out.
class TraversingCityNew : public TraversingCityBase {
    ENGINE_COMPONENT(TraversingCityNew)

    static TraversingCityNew* Instance();

    engine::Routine Begin() override;

private:
    GameNew* game() const;
    TrackControllerNew* trackController() const;
    CharacterCameraNew* characterCamera() const;
    FadeDataNew startFade();
    void changeCity();
    void resetCamera();
    void layTrackInNewCity();
    void backToRunning();
};
