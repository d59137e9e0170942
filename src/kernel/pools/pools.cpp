/*
 * Keeps scene objects ready for reuse, so that a caller can get a parked object instead of a new
 * one. Objects enter the list through `Register`, which parks them and switches them off.
 * `Provide` marks a free entry as used, and `Free` makes it available again. `Initialize` fills
 * the list up to the configured size, and `Provide` adds a copy when nothing is free.
 */
#include "kernel/pools/pools.h"

namespace Norvane::Core {

void ObjectPool::PoolElement::Fields(FieldList& field) {
    field("SceneObject", sceneObject);
    field("IsUsed", isUsed);
}

void ObjectPool::Fields(FieldList& field) {
    field("pooledPosition", _pooledPosition);
    field("initialElements", _initialElements);
    field("reparentOnFree", _reparentOnFree);
    field("pooledParent", _pooledParent);
    field("template", _template);
    field("pooledElements", _pooledElements);
}

void ObjectPool::Initialize() {
    if (std::exchange(_isInitialized, true)) return;
    // The listed objects are taken out and registered anew, which marks them free and drops null
    // entries. With 10 initial elements and 3 registered objects, 7 copies follow; a negative
    // difference adds none.
    for (const PoolElement& element : std::exchange(_pooledElements, {})) {
        if (element.sceneObject) Register(*element.sceneObject);
    }
    Expand(_initialElements - static_cast<int>(_pooledElements.size()));
}

void ObjectPool::Dispose() {
    for (const PoolElement& element : std::exchange(_pooledElements, {})) Destroy(element.sceneObject);
}

void ObjectPool::Park(SceneObject& obj) const {
    obj.GetTransform().SetParent(_pooledParent.Get());
    obj.GetTransform().SetPosition(_pooledPosition);
}

bool ObjectPool::Register(SceneObject& obj) {
    Park(obj);
    obj.SetActive(false);
    _pooledElements.push_back({obj});
    return true;
}

bool ObjectPool::Unregister(const Ref<SceneObject>& obj) {
    const auto element = std::ranges::find(_pooledElements, obj, &PoolElement::sceneObject);
    if (element == _pooledElements.end()) return false;
    Destroy(obj);
    _pooledElements.erase(element);
    return true;
}

SceneObject& ObjectPool::Provide() {
    auto element = std::ranges::find_if(_pooledElements, [](auto& e) { return !e.isUsed && e.sceneObject; });
    if (element == _pooledElements.end()) {
        Expand();
        // `Expand` may have moved the vector's storage and left the old iterator invalid; the new
        // entry is the last one.
        element = std::prev(_pooledElements.end());
    }
    element->isUsed = true;
    SceneObject& obj = *element->sceneObject;
    obj.SetActive(true);
    return obj;
}

SceneObject& ObjectPool::Expand() {
    SceneObject& obj = Instantiate(*_template, _pooledParent.Get(), _container);
    Register(obj);
    return obj;
}

void ObjectPool::Expand(int amount) {
    for (int i = 0; i < amount; ++i) Expand();
}

bool ObjectPool::Free(const Ref<SceneObject>& obj) {
    const auto element = std::ranges::find(_pooledElements, obj, &PoolElement::sceneObject);
    if (!obj || element == _pooledElements.end()) return false;
    element->isUsed = false;
    if (_reparentOnFree) Park(*obj);
    obj->SetActive(false);
    return true;
}

void ObjectPool::FreeAll() {
    // Walks a copy, so that a change to the list during `Free` cannot disturb the loop.
    for (const PoolElement& element : std::vector(_pooledElements)) Free(element.sceneObject);
}

}  // namespace Norvane::Core
