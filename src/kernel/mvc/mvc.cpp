/*
 * Shows models in pooled views without knowing the concrete type of either, and picks among
 * several such pools by a type name. Show takes an object from the ObjectPool, finds its
 * IUpdatableView and hands it the model; freeing cleans the view and gives the object back.
 * PooledByTypeController holds no views itself and passes calls on to the controllers in its
 * nodes.
 */
#include "kernel/mvc/mvc.h"

namespace Norvane::Core {

void GenericPooledController::Initialize() {
    // The flag goes up first, so repeated calls, such as those from GetPool, end here until
    // Dispose lowers it.
    if (std::exchange(_isInitialized, true)) return;
    _pool = GetObject().RequireComponent<ObjectPool>();
    _pool->Initialize();
}

void GenericPooledController::Dispose() {
    if (_pool) _pool->Dispose();
    _isInitialized = false;
}

ObjectPool& GenericPooledController::GetPool() {
    Initialize();
    return *_pool;
}

IUpdatableView* GenericPooledController::Show(const std::shared_ptr<IModel>& model) {
    IUpdatableView& view = GetPool().Provide().RequireComponent<IUpdatableView>();
    view.UpdateView(model);
    return &view;
}

bool GenericPooledController::FreeView(const std::shared_ptr<IModel>& model) {
    if (!model) return true;
    // Models are compared by identity, not by Id(). Only the first match is freed: a second view
    // of the same model needs a second call, and a call that finds none gives false.
    const SceneObject* showing =
        Find([&](SceneObject& object) { return object.RequireComponent<IUpdatableView>().BaseModel() == model; });
    return showing && FreeView(showing->GetComponent<IUpdatableView>());
}

bool GenericPooledController::FreeView(IUpdatableView* view) {
    if (!view) return true;
    // The view lets go of its model before the pool can hand the object out again.
    view->Clean();
    return GetPool().Free(view->ViewObject());
}

void GenericPooledController::FreeAll() {
    // Walks a copy, since freeing goes back into the pool whose list is being read.
    for (const ObjectPool::PoolElement& element : std::vector(GetPool().PooledElements())) {
        if (element.isUsed && element.sceneObject) FreeView(element.sceneObject->GetComponent<IUpdatableView>());
    }
}

SceneObject* GenericPooledController::Find(const std::function<bool(SceneObject&)>& predicate) {
    for (const ObjectPool::PoolElement& element : GetPool().PooledElements()) {
        if (element.isUsed && element.sceneObject && predicate(*element.sceneObject)) return element.sceneObject.Get();
    }
    return nullptr;
}

void PoolByTypeNode::Fields(FieldList& field) {
    field("Type", Type);
    field("Pool", Pool);
}

void PooledByTypeController::Initialize() {
    if (std::exchange(_isInitialized, true)) return;
    for (const PoolByTypeNode& node : _pools) node.Pool->Initialize();
}

void PooledByTypeController::Dispose() {
    for (const PoolByTypeNode& node : _pools) {
        if (node.Pool) node.Pool->Dispose();
    }
    _isInitialized = false;
}

GenericPooledController* PooledByTypeController::FindPool(std::string_view type) const {
    const auto node = std::ranges::find(_pools, type, &PoolByTypeNode::Type);
    // If a type is listed twice, the first node wins.
    if (node != _pools.end()) return node->Pool.Get();
    Log::Warning("Controller {} does not support the type {}", ObjectName(), type);
    return nullptr;
}

IUpdatableView* PooledByTypeController::Show(std::string_view type, const std::shared_ptr<IModel>& model) {
    Initialize();
    GenericPooledController* pool = FindPool(type);
    return pool ? pool->Show(model) : nullptr;
}

bool PooledByTypeController::FreeView(std::string_view type, IUpdatableView* view) {
    GenericPooledController* pool = FindPool(type);
    return pool && pool->FreeView(view);
}

bool PooledByTypeController::FreeView(std::string_view type, const std::shared_ptr<IModel>& model) {
    GenericPooledController* pool = FindPool(type);
    return pool && pool->FreeView(model);
}

bool PooledByTypeController::FreeView(IUpdatableView* view) {
    // The nodes are asked in list order until one reports success. Each controller asked cleans
    // the view before its own pool answers, so Clean may run more than once for one view.
    return std::ranges::any_of(_pools, [&](const PoolByTypeNode& node) { return node.Pool->FreeView(view); });
}

bool PooledByTypeController::FreeView(const std::shared_ptr<IModel>& model) {
    return std::ranges::any_of(_pools, [&](const PoolByTypeNode& node) { return node.Pool->FreeView(model); });
}

void PooledByTypeController::FreeAll() {
    for (const PoolByTypeNode& node : _pools) node.Pool->FreeAll();
}

}  // namespace Norvane::Core
