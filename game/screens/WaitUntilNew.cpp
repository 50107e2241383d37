#include "game/screens/WaitUntilNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/screens/PointsManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(WaitUntilNew);

bool WaitUntilNew::OnUpdate(PointsManagerNew& walker) {
    // Looked up each frame: the screen controller may come and go with its scene.
    const UIScreenControllerNew* screens = UIScreenControllerNew::Instance();
    if (screens && screens->GetTopScreenName() == "FrontUI" && screens->IsPopupQueueEmpty()) {
        walker.GoToNextPoint();
    }
    return false;
}
