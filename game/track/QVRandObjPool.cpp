/*
 * Hands out the most recently returned decoration first and instantiates a new one only when the
 * stack has no living one left.
 */
#include "game/track/QVRandObjPool.h"

#include "engine/core/Engine.h"
#include "game/track/QVRandObj.h"

void QVRandObjPool::InitPool(QVRandObjType type, std::shared_ptr<const engine::Template> source,
                             engine::GameObject* parent, int initNum) {
    ObjType = type;
    prefab = std::move(source);
    createPos = parent;
    for (int i = 0; i < initNum; ++i) {
        // A failed creation is skipped, so the stack may start with fewer than initNum entries.
        if (auto* obj = CreateObj()) {
            lstObj.emplace_back(obj);
        }
    }
}

QVRandObj* QVRandObjPool::CreateObj() {
    if (!prefab) {
        return nullptr;
    }
    auto* object = engine::Engine::current().instantiate(*prefab, createPos.get());
    if (!object) {
        return nullptr;
    }
    auto* obj = object->getComponent<QVRandObj>();
    // A template that lacks the component gets one added, so a created object can be used as a
    // decoration either way.
    return obj ? obj : &object->addComponent<QVRandObj>();
}

QVRandObj* QVRandObjPool::GetObj() {
    while (!lstObj.empty()) {
        // An object destroyed while it lay in the stack reads as null here and is dropped.
        auto* obj = lstObj.back().get();
        lstObj.pop_back();
        if (obj) {
            return obj;
        }
    }
    return CreateObj();
}
