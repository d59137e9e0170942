/*
 * Connects models to the views that show them, with controllers deciding where a view comes from.
 * Show asks ProvideView for a view and passes the model to UpdateView, which in View activates the
 * object, stores the model and calls the view's own Show. MonoController reuses one instance,
 * while the pooled controllers draw on an ObjectPool. In the templates, untyped calls through
 * IModel and IUpdatableView are cast to the concrete types, and a failed cast becomes null.
 */
#pragma once

#include "kernel/mvc/model.h"
#include "kernel/pools/pools.h"
#include "platform/engine.h"

namespace Norvane::Core {

class IObjectRelated {
public:
    virtual ~IObjectRelated() = default;
    virtual SceneObject& ViewObject() const = 0;
};

class IModelRelated {
public:
    virtual ~IModelRelated() = default;
    virtual std::shared_ptr<IModel> BaseModel() const = 0;
    virtual void SetBaseModel(const std::shared_ptr<IModel>& model) = 0;
};

class IUpdatableView : public IObjectRelated, public IModelRelated {
public:
    virtual void UpdateView(const std::shared_ptr<IModel>& model) = 0;
    virtual void Clean() = 0;
};

// The typed counterpart of IUpdatableView. View implements both, and its one Clean() serves the
// two bases.
template <class T>
class IUpdatableViewOf {
public:
    virtual ~IUpdatableViewOf() = default;
    virtual void UpdateView(const std::shared_ptr<T>& model) = 0;
    virtual void Clean() = 0;
};

/// A missing view counts as freed.
class IController {
public:
    virtual ~IController() = default;
    virtual IUpdatableView* Show(const std::shared_ptr<IModel>& model) = 0;
    virtual bool FreeView(const std::shared_ptr<IModel>& model) = 0;
    virtual bool FreeView(IUpdatableView* view) = 0;
};

/// Shows one model. A model of another type counts as none.
template <class T>
class View : public Component, public IUpdatableView, public IUpdatableViewOf<T> {
public:
    // Null before the first UpdateView, after Clean, and after being given a model of another
    // type.
    const std::shared_ptr<T>& Model() const { return _model; }
    SceneObject& ViewObject() const override { return GetObject(); }
    std::shared_ptr<IModel> BaseModel() const override { return _model; }
    // Only stores the model: unlike UpdateView, it neither activates the object nor calls Show.
    void SetBaseModel(const std::shared_ptr<IModel>& model) override { _model = std::dynamic_pointer_cast<T>(model); }

    void UpdateView(const std::shared_ptr<IModel>& model) override { UpdateView(std::dynamic_pointer_cast<T>(model)); }
    void UpdateView(const std::shared_ptr<T>& model) override {
        GetObject().SetActive(true);
        // Stored before Show runs, so that Show can already use Model().
        _model = model;
        Show(model);
    }
    void Clean() override { _model.reset(); }

    Signal<View&> destroyEvent;

protected:
    // The model may be null, as UpdateView passes on the result of a failed cast.
    virtual void Show(const std::shared_ptr<T>& model) = 0;

private:
    std::shared_ptr<T> _model;
};

/// Provides views of type `R` for models of type `T`.
template <class T, class R>
class Controller : public Component, public IController, public IContainerInitializable, public IContainerDisposable {
public:
    using Criteria = std::function<bool(const T&)>;

    // A null model still takes a view. The overload with a parent uses the result unchecked, so an
    // override must not return null.
    virtual R* Show(const std::shared_ptr<T>& model) {
        R& view = ProvideView();
        view.UpdateView(model);
        return &view;
    }
    IUpdatableView* Show(const std::shared_ptr<IModel>& model) override {
        return Show(std::dynamic_pointer_cast<T>(model));
    }
    R* Show(const std::shared_ptr<T>& model, Transform* parent) {
        R* view = Show(model);
        Transform& transform = view->GetTransform();
        // Runs after the view was updated. The local resets drop whatever placement the view
        // brought along, such as a pooled position, and put it at the parent's origin.
        transform.SetParent(parent, false);
        transform.SetLocalPosition(Vec3(0));
        transform.SetLocalRotation(Quat(1, 0, 0, 0));
        transform.SetLocalScale(Vec3(1));
        return view;
    }
    virtual R& ProvideView() = 0;
    virtual R* Find(const Criteria& criteria) = 0;

    virtual void OnViewDestroyed(View<T>& view) { UnregisterView(view); }
    // UnregisterView must build the same delegate as this. Because OnViewDestroyed is virtual,
    // naming Controller's version still runs a subclass's override.
    virtual void RegisterView(View<T>& view) { view.destroyEvent.Add({this, &Controller::OnViewDestroyed}); }
    virtual void UnregisterView(View<T>& view) { view.destroyEvent.Remove({this, &Controller::OnViewDestroyed}); }
};

/// Keeps a single view, and shows every model in it.
template <class T, class R>
class MonoController : public Controller<T, R> {
public:
    void Fields(FieldList& field) override {
        field("ViewTemplate", _viewTemplate);
        field("ViewParent", _viewParent);
        field("InitialView", _initialView);
        field("_pooledPosition", _pooledPosition);
    }
    void InjectDependencies(Injector& inject) override { inject(_viewContainer); }

    void Initialize() override {
        if (_initialView) _view = _initialView;
    }
    void Dispose() override {
        // This also destroys an initial view, since Initialize made _view refer to it.
        if (_view) Destroy(_view->GetObject());
        _view = nullptr;
    }

    R* GetView() const { return _view.Get(); }
    // The criteria are ignored: the single view is the answer, whatever it shows.
    R* Find(const typename Controller<T, R>::Criteria&) override { return GetView(); }
    R& ProvideView() override {
        if (!_view) {
            _view = Engine::Instantiate(*_viewTemplate, _viewParent.Get(), _viewContainer);
            _view->GetTransform().SetPosition(_pooledPosition);
            _view->GetObject().SetActive(true);
        }
        return *_view;
    }

    bool FreeView() { return FreeView(GetView()); }
    bool FreeView(const std::shared_ptr<IModel>& model) override {
        // False while there is no view, even for a null model. A null model does match a view
        // already cleaned, whose BaseModel() is null.
        return _view && _view->BaseModel() == model && FreeView();
    }
    bool FreeView(IUpdatableView* view) override {
        if (!view) return true;
        // The instance is not destroyed but parked for reuse: emptied, detached, hidden and moved
        // away. The next UpdateView activates it again.
        view->Clean();
        SceneObject& object = view->ViewObject();
        object.GetTransform().SetParent(nullptr);
        object.SetActive(false);
        object.GetTransform().SetPosition(_pooledPosition);
        return true;
    }

private:
    Container* _viewContainer{};
    Ref<R> _viewTemplate, _initialView, _view;
    Ref<Transform> _viewParent;
    Vec3 _pooledPosition{0};
};

/// The first `R` in use, in pool order, whose model satisfies the criteria.
template <class R, class Criteria>
R* FindPooledView(const ObjectPool& pool, const Criteria& criteria) {
    for (const ObjectPool::PoolElement& element : pool.PooledElements()) {
        R* view = element.isUsed && element.sceneObject ? element.sceneObject->GetComponent<R>() : nullptr;
        // The criteria take a reference, so a view without a model must be skipped first.
        if (view && view->Model() && criteria(*view->Model())) return view;
    }
    return nullptr;
}

/// Takes its views from the pool named "Pool", or else from the one on its own object.
template <class T, class R>
class PooledController : public Controller<T, R> {
public:
    void Fields(FieldList& field) override { field("Pool", _pool); }

    void Initialize() override {
        if (std::exchange(_isInitialized, true)) return;
        if (!_pool) _pool = this->GetObject().template RequireComponent<ObjectPool>();
        _pool->Initialize();
    }
    // Leaves the pool itself alone, where GenericPooledController disposes its own. The next
    // GetPool() initializes again.
    void Dispose() override { _isInitialized = false; }

    R& ProvideView() override { return GetPool().Provide().template RequireComponent<R>(); }
    R* Find(const typename Controller<T, R>::Criteria& criteria) override {
        return FindPooledView<R>(GetPool(), criteria);
    }

    bool FreeView(IUpdatableView* anyView) override {
        R* view = dynamic_cast<R*>(anyView);
        // A view of another type counts as missing, so it is reported as freed but left untouched.
        if (!view) return true;
        view->Clean();
        return GetPool().Free(view->GetObject());
    }
    bool FreeView(const std::shared_ptr<IModel>& anyModel) override {
        const T* model = dynamic_cast<const T*>(anyModel.get());
        if (!model) return true;
        // Compares addresses, so an equal copy of the model does not match. With two views on one
        // model, the first call picks the earlier in pool order, the second call the other, as
        // Clean drops the model, and a third gives false.
        R* view = Find([model](const T& shown) { return &shown == model; });
        return view && FreeView(view);
    }
    /// Does not clean the views.
    void FreeAll() { GetPool().FreeAll(); }

    void OnViewDestroyed(View<T>& view) override {
        Controller<T, R>::OnViewDestroyed(view);
        GetPool().Unregister(view.GetObject());
    }

protected:
    ObjectPool& GetPool() {
        // Lets the controller work before the container has called Initialize, and again after
        // Dispose.
        if (!_isInitialized) Initialize();
        return *_pool;
    }

private:
    Ref<ObjectPool> _pool;
    bool _isInitialized = false;
};

/// Shows models of any type in views from the pool on its own object.
class GenericPooledController : public Component,
                                public IController,
                                public IContainerInitializable,
                                public IContainerDisposable {
public:
    void Initialize() override;
    void Dispose() override;

    IUpdatableView* Show(const std::shared_ptr<IModel>& model) override;
    bool FreeView(const std::shared_ptr<IModel>& model) override;
    bool FreeView(IUpdatableView* view) override;
    // Cleans the views it frees, unlike PooledController's FreeAll.
    void FreeAll();

    /// Among the objects in use.
    SceneObject* Find(const std::function<bool(SceneObject&)>& predicate);
    // R appears only in the result and cannot be deduced, so callers must name T and R themselves.
    template <class T, class R>
    R* Find(const std::function<bool(const T&)>& criteria) {
        return FindPooledView<R>(GetPool(), criteria);
    }

private:
    ObjectPool& GetPool();

    Ref<ObjectPool> _pool;
    bool _isInitialized = false;
};

// Type is matched exactly, so "Enemy" and "enemy" are two types.
struct PoolByTypeNode {
    void Fields(FieldList& field);

    std::string Type;
    Ref<GenericPooledController> Pool;
};

/// Routes to one pooled controller per type name.
class PooledByTypeController : public Component, public IContainerInitializable, public IContainerDisposable {
public:
    void Fields(FieldList& field) override { field("Pools", _pools); }
    void Initialize() override;
    void Dispose() override;

    /// Warns, and gives null, when no node has the type.
    GenericPooledController* FindPool(std::string_view type) const;
    IUpdatableView* Show(std::string_view type, const std::shared_ptr<IModel>& model);
    bool FreeView(std::string_view type, IUpdatableView* view);
    bool FreeView(std::string_view type, const std::shared_ptr<IModel>& model);
    bool FreeView(IUpdatableView* view);
    bool FreeView(const std::shared_ptr<IModel>& model);
    void FreeAll();

private:
    // Order matters: the first node with a type serves it, and freeing without a type name asks
    // the nodes in this order.
    std::vector<PoolByTypeNode> _pools;
    bool _isInitialized = false;
};

}  // namespace Norvane::Core
