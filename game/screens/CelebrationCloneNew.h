#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/fx/CalcCircularPointNew.h"

namespace engine {
class GameObject;
} // namespace engine

// Lays copies of one object on a ring around itself once, when it is created (the stripes
// of the celebration background).
class CelebrationCloneNew : public engine::Component {
    ENGINE_COMPONENT(CelebrationCloneNew)
public:
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    engine::Ref<engine::GameObject> _targetObject;
    int _copyCount = 4;
    bool _destroyOriginal = true;
    float _radius = 1;
    CalcCircularPointNew::Axis _axis = CalcCircularPointNew::Axis::Z;
    bool _alignToCloner = true;
};
