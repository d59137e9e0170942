/*
 * Registers a queue under its object's unique id and serves clients from a queue one at a time.
 * The queue component hands itself to the queues system as the source of both size and slot
 * positions, so the controller calls back into it. Serving advances by ticks: take the front
 * client, wait until it stands still, start a timed job, and let the job's callbacks end the
 * round. The queue must be initialised before serving is enabled or a client is called, because
 * its controller is fetched at each use.
 */
#include "framework/world/queues/queue_behaviours.h"

#include "framework/core/fixed_worker_spots/fixed_worker_spot_behaviours.h"
#include "framework/core/timed_jobs/timed_job_views.h"

namespace Norvane::Zandor {

void QueueBehaviour::Fields(FieldList& field) {
    field("_queueSize", _queueSize);
    field("_queueType", _queueType);
}

std::string QueueBehaviour::QueueName() const {
    return GetObject().RequireComponent<IUniqueIdProvider>().GetUniqueId();
}

void UnlimitedQueueBehaviour::Fields(FieldList& field) {
    QueueBehaviour::Fields(field);
    field("position1", _position1);
    field("position2", _position2);
}

void UnlimitedQueueBehaviour::InitializeComponent() {
    // Initialising again changes nothing while the system still lists this very controller. Once
    // the system has cleared its list, the lookup no longer matches and a new queue is made.
    if (_queueController && _queuesSystem->FindQueueById(QueueName()) == _queueController) return;
    // Replaces whatever size the field list loaded.
    _queueSize = 999;
    try {
        _queueController = _queuesSystem->CreateQueue({{DebugDataOf(*this)}, QueueName(), _queueType, this, this});
    } catch (const QueueAlreadyExistsException& error) {
        Log::Error("FATAL ERROR: {} invoked a fatal exception and has been deactivated: {}", ObjectName(),
                   error.what());
        // The id is taken, so the whole object goes inactive; `_queueController` keeps the value
        // it had, which is null on a first attempt.
        GetObject().SetActive(false);
    }
}

Vec3 UnlimitedQueueBehaviour::GetPositionForSlot(std::string_view, int slot) const {
    // The slot number is the interpolation factor: slot 0 gives `_position1`, slot 1 gives
    // `_position2`, and slot 3 asks for the point three spacings from the first.
    return Lerp(_position1->Position(), _position2->Position(), static_cast<float>(slot));
}

void ProcessQueueCustomersBehaviour::Fields(FieldList& field) {
    field("_queueBehaviour", _queueBehaviour);
    field("_timedJobPosition", _timedJobPosition);
    field("_fixedWorkerSpotBehaviour", _fixedWorkerSpotBehaviour);
    field("_processCustomerPos", _processCustomerPos);
    field("_processAnimationName", _processAnimationName);
    field("_showJobMode", _showJobMode);
    field("_jobMode", _jobMode);
    field("_enabled", _serving);
}

void ProcessQueueCustomersBehaviour::Enable() {
    _serving = true;
    Require(_queueBehaviour->Controller()).Enable();
}

void ProcessQueueCustomersBehaviour::Disable() {
    _serving = false;
    Require(_queueBehaviour->Controller()).Disable();
}

void ProcessQueueCustomersBehaviour::Tick(float) {
    // While not serving, a tick neither calls clients nor cancels, so a job already started is
    // left to run.
    if (!_serving) return;
    if (!_fixedWorkerSpotBehaviour->CanWork()) {
        if (_job) CancelJob();
    } else if (!_job) {
        // One step per tick. A client whose job was cancelled is still `_currentClient`, so it
        // gets a new job when the spot is staffed again, ahead of the rest of the queue.
        if (!_currentClient) {
            CallNextClient();
        } else if (!_currentClient->IsMoving()) {
            StartJob();
        }
    }
}

void ProcessQueueCustomersBehaviour::CallNextClient() {
    _currentClient = Require(_queueBehaviour->Controller()).Dequeue();
    if (_currentClient)
        _currentClient->MoveTo(_processCustomerPos->Position(), _processCustomerPos->Rotation(), nullptr);
}

void ProcessQueueCustomersBehaviour::StartJob() {
    if (!_repository) Log::Error("(ProcessQueueBehaviour has no repository {}", ObjectName());
    // The local copy keeps the controller alive through the calls below, even if a callback resets
    // `_job` meanwhile. Without a repository the process time is 1.
    const auto job = _job = _timedJobsSystem->Create(_repository ? _repository->GetProcessTime() : 1, {}, this);
    job->Start();
    ITimedJobView& view = job->SpawnInWorld();
    view.SetPosition(_timedJobPosition->Position());
    auto* withModes = dynamic_cast<TimedJobView*>(&view);
    if (_showJobMode && withModes) withModes->ShowMode(_jobMode);
}

void ProcessQueueCustomersBehaviour::CancelJob() {
    if (_currentClient) _currentClient->CancelProcessing();
    _fixedWorkerSpotBehaviour->StopWorking();
    // `_job` is emptied before `Cancel` runs, so code reached from there already sees no job. The
    // caller must have checked that there is one.
    std::exchange(_job, nullptr)->Cancel(false);
}

void ProcessQueueCustomersBehaviour::OnJobStarted(TimedJobController&) {
    _currentClient->StartsProcessing(_processAnimationName);
    _fixedWorkerSpotBehaviour->StartWorking();
}

void ProcessQueueCustomersBehaviour::OnJobFinished(TimedJobController& job) {
    job.DespawnFromWorld();
    _fixedWorkerSpotBehaviour->StopWorking();
    _job = nullptr;
    if (_currentClient) _currentClient->Processed();
    if (_listener) _listener->OnCustomerProcessed(*this);
    // Cleared only after the listener has run, so that it can still read `CurrentClient()`.
    _currentClient = nullptr;
}

}  // namespace Norvane::Zandor
