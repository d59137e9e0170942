#pragma once

#include "ui_framework/widgets/base_widget.h"

namespace Norvane::UI {

/// What a pool can hold: a component that is a pool element, found on its object.
template <class T>
concept PoolElementType = std::derived_from<T, Component> && std::derived_from<T, IPoolElement>;

/// What a widget pool can spawn: a pool element with the pooled widget's operations.
template <class T, class MODEL, class LISTENER = void>
concept PooledWidgetType = PoolElementType<T> && std::derived_from<T, IPooledWidget<MODEL, LISTENER>>;

template <class T>
class IPool {
public:
    virtual ~IPool() = default;
    virtual T& Spawn() = 0;
    virtual void Despawn(T& element) = 0;
};

/// Copies of a template under one container, which adopts the elements that are there already. It hands out the first
/// free one, and never reorders them.
template <class PoolElement>
class Pool : public IPool<PoolElement> {
public:
    Pool(SceneObject& elementTemplate, Transform& container, int initialSize, Container& diContainer)
        : _template(elementTemplate), _container(container), _diContainer(diContainer) {
        static_assert(PoolElementType<PoolElement>);
        for (PoolElement* element : container.GetObject().GetComponentsInChildren<PoolElement>(Inactive::Include)) {
            InjectTree(diContainer, ObjectOf(*element));
            Register(*element);
        }
        while (Size() < initialSize) Expand();
    }

    int Size() const { return static_cast<int>(_pooledObjects.size()); }

    PoolElement& Spawn() override {
        std::erase_if(_pooledObjects, [](const PooledObject& entry) { return !entry.poolElement; });
        const auto free = std::ranges::find(_pooledObjects, false, &PooledObject::isUsed);
        PooledObject& entry = free == _pooledObjects.end() ? Expand() : *free;
        PoolElement& element = *entry.poolElement;
        entry.isUsed = true;
        ObjectOf(element).SetActive(true);
        return element;
    }

    /// An element from elsewhere is ignored.
    void Despawn(PoolElement& element) override {
        for (PooledObject& entry : _pooledObjects) {
            if (entry.poolElement.Get() != &element) continue;
            entry.isUsed = false;
            ObjectOf(element).GetTransform().SetParent(_container.Get());
            return ObjectOf(element).SetActive(false);
        }
    }

    /// Destroys every element, the adopted ones too.
    void Dispose() {
        for (const PooledObject& entry : std::exchange(_pooledObjects, {})) {
            if (!entry.poolElement) continue;
            SceneObject& object = ObjectOf(*entry.poolElement);
            object.SetActive(false);
            object.GetTransform().SetParent(nullptr);
            Destroy(object);
        }
    }

private:
    struct PooledObject {
        Ref<PoolElement> poolElement;
        bool isUsed = false;
    };

    static SceneObject& ObjectOf(const IPoolElement& element) { return element.GetObject(); }

    PooledObject& Register(PoolElement& element) {
        ObjectOf(element).SetActive(false);
        return _pooledObjects.emplace_back(PooledObject{&element});
    }
    PooledObject& Expand() {
        return Register(Instantiate(*_template, &*_container, &_diContainer).template RequireComponent<PoolElement>());
    }

    Ref<SceneObject> _template;
    Ref<Transform> _container;
    Container& _diContainer;
    std::vector<PooledObject> _pooledObjects;
};

/// Shows one widget for each model. Keep "_template" outside "_container", or it is adopted and destroyed.
/// With the default `MODEL`, the models are the positions 0, 1, 2...
template <class WIDGET, class MODEL = int, class LISTENER = void>
class WidgetPool;

template <class WIDGET, class MODEL>
class WidgetPool<WIDGET, MODEL, void> : public BaseWidget<> {
public:
    void Fields(FieldList& field) override {
        field("_template", _template);
        field("_container", _container);
        field("_initialSize", _initialSize);
    }
    void InjectDependencies(Injector& inject) override { inject(_diContainer); }

    /// In the order in which they were spawned.
    const std::vector<Ref<WIDGET>>& Widgets() const { return _widgets; }

    /// Adds to the widgets that are there; none is refreshed.
    void SpawnWidgets(std::vector<ModelOf<MODEL>> models) {
        _models = models;
        for (const auto& model : models) SpawnWidget(model);
        SpawnWidgetsInternal();
    }
    /// For a list that its model may lack.
    void SpawnWidgets(const std::vector<ModelOf<MODEL>>* models) {
        if (models) return SpawnWidgets(*models);
        _models.clear();
        Log::Error("#BATCHED WIDGETS POOL# Can't spawn widgets, models list is null!");
    }
    void SpawnWidgets(int widgetsAmount)
        requires std::same_as<MODEL, int>
    {
        std::vector<int> positions(std::max(widgetsAmount, 0));
        std::iota(positions.begin(), positions.end(), 0);
        SpawnWidgets(std::move(positions));
    }
    WIDGET& SpawnWidget(ModelOf<MODEL> dependantElement) {
        static_assert(PooledWidgetType<WIDGET, MODEL>);
        WIDGET& widget = Require(_pool).Spawn();
        widget.Initialize();
        widget.SubscribeToEvents();
        widget.SetData(std::move(dependantElement));
        _widgets.emplace_back(&widget);
        SpawnWidgetInternal(widget);
        return widget;
    }

    void DespawnWidgets() {
        for (const Ref<WIDGET>& widget : std::exchange(_widgets, {})) {
            if (widget) Release(*widget);
        }
        DespawnWidgetsInternal();
    }
    void DespawnWidget(WIDGET& widget) {
        Release(widget);
        std::erase(_widgets, Ref<WIDGET>(&widget));
        DespawnWidgetInternal();
    }
    void RefreshWidgets() {
        for (const Ref<WIDGET>& widget : std::vector(_widgets)) widget->Refresh();
    }

protected:
    virtual void SpawnWidgetsInternal() {}
    virtual void DespawnWidgetsInternal() {}
    virtual void SpawnWidgetInternal(WIDGET& spawnedWidget) {}
    virtual void DespawnWidgetInternal() {}

    void InitializeInternal() override {
        _pool = std::make_unique<Pool<WIDGET>>(static_cast<const IPoolElement&>(*_template).GetObject(),
                                               _container ? *_container : GetTransform(), _initialSize,
                                               Require(_diContainer));
        _widgets.clear();
    }
    void DisposeInternal() override {
        DespawnWidgets();
        if (_pool) _pool->Dispose();
    }
    void TickInternal(float deltaTime) override {
        for (std::size_t i = 0; i < _widgets.size(); ++i) _widgets[i]->Tick(deltaTime);
    }

    /// As last given to `SpawnWidgets`.
    std::vector<ModelOf<MODEL>> _models;

private:
    void Release(WIDGET& widget) {
        widget.Dispose();
        if (_pool) _pool->Despawn(widget);
    }

    Container* _diContainer{};
    Ref<WIDGET> _template;
    Ref<Transform> _container;
    int _initialSize = 3;
    std::unique_ptr<Pool<WIDGET>> _pool;
    std::vector<Ref<WIDGET>> _widgets;
};

template <class WIDGET, class MODEL, class LISTENER>
class WidgetPool : public WidgetPool<WIDGET, MODEL> {
public:
    /// For the widgets that are spawned from now on.
    void SetListener(Ref<LISTENER> listener) { _listener = std::move(listener); }

protected:
    void SpawnWidgetInternal(WIDGET& spawnedWidget) override {
        static_assert(PooledWidgetType<WIDGET, MODEL, LISTENER>);
        spawnedWidget.SetListener(_listener);
    }

    Ref<LISTENER> _listener;
};

}  // namespace Norvane::UI
