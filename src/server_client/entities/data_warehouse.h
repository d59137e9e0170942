#pragma once

#include "kernel/collections/linked_queue.h"
#include "platform/engine.h"
#include "server_client/model/record_table.h"

namespace Norvane::Core {

/// The live entities of one kind by id, with a queue of those whose references to others are not resolved yet.
/// Walking it gives each `std::shared_ptr<T>` in the order of registration; walk `Models().Values()` to change it
/// meanwhile.
template <class T>
class IWarehouse {
public:
    using Filter = std::function<bool(const T&)>;

    /// The models that pass a filter, looked for anew by every walk.
    class Selection {
    public:
        Selection(const IWarehouse& warehouse, Filter filter) : _warehouse(warehouse), _filter(std::move(filter)) {}
        auto begin() {
            _found = _warehouse.Models().Values();
            std::erase_if(_found, [this](const auto& model) { return !model || !_filter(*model); });
            return _found.begin();
        }
        auto end() { return _found.end(); }

    private:
        const IWarehouse& _warehouse;
        Filter _filter;
        std::vector<std::shared_ptr<T>> _found;
    };

    virtual ~IWarehouse() = default;

    /// Queues the model as unresolved. For an id that is taken it only warns.
    virtual void Register(const std::string& id, std::shared_ptr<T> model) = 0;
    virtual void Unregister(const std::string& id) = 0;
    virtual void RegisterAndResolve(const std::string& id, std::shared_ptr<T> model) = 0;
    virtual void Clear() = 0;

    virtual const RecordTable<T>& Models() const = 0;
    /// Null when the id is not registered.
    std::shared_ptr<T> Find(std::string_view id) const { return Models().Get(id); }
    Selection Find(Filter filter) const { return {*this, std::move(filter)}; }
    auto begin() const { return std::views::values(Models()).begin(); }
    auto end() const { return std::views::values(Models()).end(); }

    /// Tries that model and then the queue; true when either left nothing unresolved.
    virtual bool ResolveReferences(const std::string& id) = 0;
    /// The step for one model, which may be null: links it to what it names, and answers whether all was found.
    virtual bool ResolveReferences(const std::shared_ptr<T>& model) = 0;
    // These answer whether their last pass left nothing unresolved.
    /// Tries every model, and then once more those that failed.
    virtual bool ResolveAllReferences() = 0;
    /// Up to two passes over the queue.
    virtual bool ResolvePending() = 0;
    /// One pass over the queue, oldest first.
    virtual bool ResolveFailed() = 0;
};

/// A subclass whose entities point to others overrides the step for one model.
template <class T>
class DataWarehouse : public IWarehouse<T>, public Injectable {
public:
    void Register(const std::string& id, std::shared_ptr<T> model) override {
        if (_dictionary.Contains(id)) {
            return Log::Warning("#Warehouse# Model element with id {} is already in warehouse {}", id,
                                FullTypeName(typeid(*this)));
        }
        _dictionary.Add(id, model);
        _failedElements.Enqueue(std::move(model));
    }
    void Unregister(const std::string& id) override {
        if (!_dictionary.Contains(id)) {
            return Log::Warning("#Warehouse# Model elemen with id {} is not registered in the warehouse {}", id,
                                FullTypeName(typeid(*this)));
        }
        const std::shared_ptr<T> model = this->Find(id);  // `id` may be a member of it
        _failedElements.Remove(model);
        _dictionary.Remove(id);
    }
    void RegisterAndResolve(const std::string& id, std::shared_ptr<T> model) override {
        Register(id, std::move(model));
        ResolveReferences(id);
    }
    void Clear() override {
        _dictionary.Clear();
        _failedElements.Clear();
    }
    const RecordTable<T>& Models() const override { return _dictionary; }

    bool ResolveReferences(const std::string& id) override {
        const std::shared_ptr<T> model = this->Find(id);
        const bool resolved = ResolveReferences(model);
        if (resolved) _failedElements.Remove(model);
        return ResolveFailed() || resolved;
    }
    bool ResolveReferences(const std::shared_ptr<T>& model) override { return true; }
    bool ResolveAllReferences() override {
        _failedElements.Clear();
        for (const std::shared_ptr<T>& model : _dictionary.Values()) ResolveOrQueue(model);
        return ResolveFailed();
    }
    bool ResolvePending() override { return ResolveFailed() || ResolveFailed(); }
    bool ResolveFailed() override {
        bool allResolved = true;
        for (int left = _failedElements.Count(); left > 0; --left)
            allResolved &= ResolveOrQueue(_failedElements.Dequeue());
        return allResolved;
    }

protected:
    DataWarehouse() = default;

private:
    bool ResolveOrQueue(const std::shared_ptr<T>& model) {
        const bool resolved = ResolveReferences(model);
        if (!resolved) _failedElements.Enqueue(model);
        return resolved;
    }

    RecordTable<T> _dictionary;
    LinkedQueue<std::shared_ptr<T>> _failedElements;
};

/// Makes entities from their records, and injects them. Bind it as a single: `container.Single<Item::Factory>()`.
template <class Entity, class... Records>
class EntityFactory : public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }
    std::shared_ptr<Entity> Create(std::shared_ptr<Records>... records) {
        return _container->Create<Entity>(std::move(records)...);
    }

private:
    Container* _container{};
};

}  // namespace Norvane::Core
