#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/track/QVRandObjType.h"

#include <memory>
#include <vector>

class QVRandObj;

// A stack of free decorations of one kind, made from its template on demand.
class QVRandObjPool {
public:
    QVRandObjType ObjType = QVRandObjType::SnowMan;
    std::shared_ptr<const engine::Template> prefab;
    std::vector<engine::Ref<QVRandObj>> lstObj;
    engine::Ref<engine::GameObject> createPos;

    void InitPool(QVRandObjType type, std::shared_ptr<const engine::Template> source,
                  engine::GameObject* parent, int initNum);
    QVRandObj* GetObj();
    void ReturnObj(QVRandObj& obj) { lstObj.emplace_back(&obj); }
    QVRandObj* CreateObj();
};
