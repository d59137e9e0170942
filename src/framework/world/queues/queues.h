// Lines of clients in front of a service point.
#pragma once

#include "framework/core/shared/shared.h"
#include "framework/world/controller_registry.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class QueueAlreadyExistsException : public ZandorBaseException {
public:
    QueueAlreadyExistsException(std::string_view queueId, const std::shared_ptr<IDebugData>& debugData);
    // Lets a handler read the id without parsing the message.
    std::string QueueId;
};

// Someone who can stand in line. The usual order of calls is `OnEnqueued`, one or more `MoveTo`,
// `OnDequeued`, a `MoveTo` to the service place, `StartsProcessing`, then `Processed`. After
// `CancelProcessing` the client keeps its turn and may get `StartsProcessing` again.
class IQueuesQueueClient {
public:
    virtual ~IQueuesQueueClient() = default;
    // Service does not start while this is true, so it has to turn false once the client has
    // arrived.
    virtual bool IsMoving() const = 0;
    virtual std::string Id() const = 0;
    virtual std::string Type() const = 0;
    // Called when the client is already in the queue and counted in its length.
    virtual void OnEnqueued() = 0;
    /// `onCompleted` may be empty.
    virtual void MoveTo(Vec3 position, Quat rotation, Action onCompleted) = 0;
    // Called when the client has left the queue but before those behind it move up.
    virtual void OnDequeued() = 0;
    virtual void StartsProcessing(std::string_view animationName) = 0;
    virtual void CancelProcessing() = 0;
    virtual void Processed() = 0;
};

class IQueuesDataProvider {
public:
    virtual ~IQueuesDataProvider() = default;
    // Asked on each attempt to join an enabled queue, so the answer may vary over time. Lowering
    // it removes nobody; it only keeps newcomers out until the length has dropped below it.
    virtual int GetQueueSize(std::string_view id) const = 0;
};

/// Slot 0 is the front.
class IQueuesVisualPositionProvider {
public:
    virtual ~IQueuesVisualPositionProvider() = default;
    virtual Vec3 GetPositionForSlot(std::string_view queueId, int slot) const = 0;
    virtual Quat GetRotationForSlot(std::string_view queueId, int slot) const = 0;
};

// The controller keeps its own copy of this. Both providers are used without a null check, so they
// must be set and must outlive the use of the queue.
struct QueueControllerConfig : ControllerConfig {
    std::string id;
    std::string type;
    Ref<IQueuesDataProvider> dataProvider;
    Ref<IQueuesVisualPositionProvider> visualPositionProvider;
};

/// A disabled queue keeps its clients, but neither takes nor gives any.
class IQueueController {
public:
    virtual ~IQueueController() = default;
    virtual const std::string& Id() const = 0;
    virtual const QueueControllerConfig& Config() const = 0;
    virtual bool Enabled() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual int GetQueueMaxLength() const = 0;
    virtual int GetQueueCurrentLength() const = 0;
    /// Entering and leaving send every client to its place.
    virtual bool Enqueue(IQueuesQueueClient& client) = 0;
    // The first live client, left in place. Null when the queue is empty or disabled.
    virtual IQueuesQueueClient* GetFront() const = 0;
    // Removes and returns the client that `GetFront` would give, or null under the same
    // conditions, in which case nobody moves.
    virtual IQueuesQueueClient* Dequeue() = 0;
    // Drops all clients without calling `OnDequeued` on them.
    virtual void Dispose() = 0;
    // Works for free slots too, as the slot is not compared with the length.
    virtual Vec3 GetQueuePosition(int slot) const = 0;
};

/// A client that has been destroyed no longer holds a place.
class QueueController : public IQueueController {
public:
    explicit QueueController(QueueControllerConfig config) : _config(std::move(config)) {}

    const std::string& Id() const override { return _config.id; }
    const std::string& Type() const { return _config.type; }
    const QueueControllerConfig& Config() const override { return _config; }
    bool Enabled() const override { return _enabled; }
    void Enable() override { _enabled = true; }
    void Disable() override { _enabled = false; }
    void Tick(float deltaTime) override {}
    int GetQueueMaxLength() const override { return _config.dataProvider->GetQueueSize(Id()); }
    int GetQueueCurrentLength() const override;
    bool Enqueue(IQueuesQueueClient& client) override;
    IQueuesQueueClient* GetFront() const override;
    IQueuesQueueClient* Dequeue() override;
    void Dispose() override { _clients.clear(); }
    Vec3 GetQueuePosition(int slot) const override;

private:
    // Sweeps out destroyed clients, then sends the rest to slots counted from 0. Each gets a move
    // order, including those whose slot has not changed.
    void PlaceClients();

    // In order of arrival, front first. Entries of destroyed clients can linger here until the
    // next `PlaceClients`, so readers have to skip them.
    std::vector<Ref<IQueuesQueueClient>> _clients;
    QueueControllerConfig _config;
    // A new queue takes clients straight away, with no call to `Enable`.
    bool _enabled = true;
};

using QueuePointer = std::shared_ptr<IQueueController>;

class QueuesFactory {
public:
    QueuePointer CreateQueue(const QueueControllerConfig& config) { return std::make_shared<QueueController>(config); }
};

// Owns the list of queues by id. An id can be used again once the list has been cleared.
class IQueuesSystem {
public:
    virtual ~IQueuesSystem() = default;
    virtual void Initialize() = 0;
    /// Throws `QueueAlreadyExistsException`.
    virtual QueuePointer CreateQueue(const QueueControllerConfig& config) = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual QueuePointer FindQueueById(std::string_view id) const = 0;
    virtual std::vector<QueuePointer> FindQueues(const std::function<bool(IQueueController&)>& filter) const = 0;
    virtual void Dispose() = 0;
};

class QueuesSystem : public IQueuesSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_factory); }

    // Empties the list without disposing the queues in it; `Dispose` does both.
    void Initialize() override { _queues.Clear(); }
    QueuePointer CreateQueue(const QueueControllerConfig& config) override;
    // Does not pass the tick on to the queues, whose own `Tick` is empty as well.
    void Tick(float deltaTime) override {}
    QueuePointer FindQueueById(std::string_view id) const override { return _queues.Find(id); }
    std::vector<QueuePointer> FindQueues(const std::function<bool(IQueueController&)>& filter) const override;
    void Dispose() override;

private:
    QueuesFactory* _factory{};
    // Keyed by the id in the config, which is what makes a second queue with that id fail.
    ControllerRegistry<std::string, IQueueController> _queues;
};

/// The system and the factory of its queues.
struct QueuesDomainInstaller {
    static void Install(Container& container);
};
struct QueuesModuleInstaller {
    static void Install(Container& container);
};

void RegisterQueuesTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
