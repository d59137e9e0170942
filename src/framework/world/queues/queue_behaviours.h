// Components that put a queue into a scene, and serve it.
#pragma once

#include "framework/core/components/components_system.h"
#include "framework/core/timed_jobs/timed_jobs.h"
#include "framework/world/queues/queues.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class FixedWorkerSpotBehaviour;
class ProcessQueueCustomersBehaviour;

// Base of the queue components: it holds the settings and the controller, and answers the queue's
// question about its size. Creating the controller is left to the derived class.
class QueueBehaviour : public Component, public IQueuesDataProvider {
public:
    void Fields(FieldList& field) override;

    /// The unique id of its object.
    std::string QueueName() const;
    // Ignores the id, since one component stands for one queue.
    int GetQueueSize(std::string_view id) const override { return _queueSize; }
    /// Null until the component is initialised.
    const QueuePointer& Controller() const { return _queueController; }

protected:
    QueueBehaviour() = default;

    // Read by the controller whenever it needs its maximum length, so a later change takes effect
    // without making the queue again.
    int _queueSize = 5;
    std::string _queueType;
    QueuePointer _queueController;
};

/// A straight line through its first two places, for up to 999 clients.
class UnlimitedQueueBehaviour : public QueueBehaviour,
                                public IQueuesVisualPositionProvider,
                                public IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_queuesSystem); }
    void InitializeComponent() override;

    Vec3 GetPositionForSlot(std::string_view queueId, int slot) const override;
    // Clients in all slots face the same way, that of the first place.
    Quat GetRotationForSlot(std::string_view queueId, int slot) const override { return _position1->Rotation(); }

private:
    Ref<Transform> _position1, _position2;
    IQueuesSystem* _queuesSystem{};
};

class IProcessQueueCustomerBehaviourEventsListener {
public:
    virtual ~IProcessQueueCustomerBehaviourEventsListener() = default;
    // Called when a job finishes, after the client has been told. `CurrentClient()` is still the
    // one served, or null if it was destroyed during the job.
    virtual void OnCustomerProcessed(ProcessQueueCustomersBehaviour& behaviour) = 0;
};

class IProcessQueueCustomerBehaviourRepository {
public:
    virtual ~IProcessQueueCustomerBehaviourRepository() = default;
    // Asked once at the start of each job, so a new value applies from the next job on.
    virtual float GetProcessTime() = 0;
};

/// While its worker spot is staffed, calls the front client over and serves it with a timed job. A scene system gives
/// it its repository and listener, and ticks it.
class ProcessQueueCustomersBehaviour : public Component,
                                       public IComponentInitializable,
                                       public ITimedJobEventsListener {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_timedJobsSystem); }
    // Drops the pointer without cancelling the job behind it.
    void InitializeComponent() override { _job = nullptr; }

    // Tells whether this component serves, which is separate from the queue's own enabled flag.
    bool Enabled() const { return _serving; }
    QueueBehaviour& GetQueueBehaviour() const { return *_queueBehaviour; }
    // Set from the moment a client is called, so it covers the walk to the service place and any
    // wait after a cancelled job, not just the job itself.
    IQueuesQueueClient* CurrentClient() const { return _currentClient.Get(); }
    Transform& ProcessCustomerPos() const { return *_processCustomerPos; }
    void SetListener(Ref<IProcessQueueCustomerBehaviourEventsListener> listener) { _listener = listener; }
    void SetRepository(Ref<IProcessQueueCustomerBehaviourRepository> repository) { _repository = repository; }
    // Switches the queue along with the serving, as does `Disable`: a disabled queue turns
    // newcomers away as well.
    void Enable();
    void Disable();
    // The elapsed time is unused, because the timed job measures the service.
    void Tick(float deltaTime);

    void OnJobStarted(TimedJobController& job) override;
    void OnJobProgress(TimedJobController& job) override {}
    void OnJobFinished(TimedJobController& job) override;

private:
    void CallNextClient();
    void StartJob();
    void CancelJob();

    Ref<QueueBehaviour> _queueBehaviour;
    Ref<Transform> _timedJobPosition;
    Ref<FixedWorkerSpotBehaviour> _fixedWorkerSpotBehaviour;
    Ref<Transform> _processCustomerPos;
    std::string _processAnimationName;
    // The mode is shown only when this is set and the spawned view is a `TimedJobView`; other
    // views are left as they are.
    bool _showJobMode = false;
    std::string _jobMode;
    // Loaded from the field named `_enabled` and not passed on to the queue. A queue controller
    // starts enabled, so clients can line up before serving begins.
    bool _serving = false;

    ITimedJobsSystem* _timedJobsSystem{};
    // Non-null from `StartJob` until the job finishes or is cancelled; `Tick` uses it to tell
    // whether a service is under way.
    std::shared_ptr<TimedJobController> _job;
    // Already out of the queue, so the queue no longer moves it; this component directs it until
    // it is processed.
    Ref<IQueuesQueueClient> _currentClient;
    // Optional, and checked before use.
    Ref<IProcessQueueCustomerBehaviourEventsListener> _listener;
    Ref<IProcessQueueCustomerBehaviourRepository> _repository;
};

}  // namespace Norvane::Zandor
