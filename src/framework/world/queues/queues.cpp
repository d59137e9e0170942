/*
 * Keeps clients in order of arrival and sends them to their slots whenever one joins or leaves. A
 * controller gets its maximum length and slot positions from the providers in its config, and
 * tells clients about changes by direct calls. The queues system makes controllers through a
 * factory and lists them under unique ids, sharing ownership with whoever asked for the queue.
 */
#include "framework/world/queues/queues.h"

#include "framework/world/queues/queue_behaviours.h"
#include "platform/di/layers.h"

namespace Norvane::Zandor {
namespace {

bool Exists(const Ref<IQueuesQueueClient>& client) {
    return static_cast<bool>(client);
}

}  // namespace

QueueAlreadyExistsException::QueueAlreadyExistsException(std::string_view queueId,
                                                         const std::shared_ptr<IDebugData>& debugData)
    : ZandorBaseException(fmt::format("Trying to create queue with id {} that already exists", queueId), debugData),
      QueueId(queueId) {}

// Counts live clients rather than entries, so a destroyed client frees its place at once, even
// before its entry is swept out.
int QueueController::GetQueueCurrentLength() const {
    return static_cast<int>(std::ranges::count_if(_clients, Exists));
}

bool QueueController::Enqueue(IQueuesQueueClient& client) {
    // A refused client gets no call at all. With a maximum of 5, five live clients make this
    // return false for the sixth.
    if (!_enabled || GetQueueCurrentLength() >= GetQueueMaxLength()) return false;
    _clients.emplace_back(client);
    // The client hears that it has joined before it gets its first move order.
    client.OnEnqueued();
    PlaceClients();
    return true;
}

IQueuesQueueClient* QueueController::GetFront() const {
    const auto front = std::ranges::find_if(_clients, Exists);
    return _enabled && front != _clients.end() ? front->Get() : nullptr;
}

IQueuesQueueClient* QueueController::Dequeue() {
    IQueuesQueueClient* front = GetFront();
    if (!front) return nullptr;
    // Finds the same entry as `GetFront`, the first live one. It is removed before `OnDequeued`,
    // so a callback sees the queue without it.
    _clients.erase(std::ranges::find_if(_clients, Exists));
    front->OnDequeued();
    PlaceClients();
    return front;
}

Vec3 QueueController::GetQueuePosition(int slot) const {
    return _config.visualPositionProvider->GetPositionForSlot(Id(), slot);
}

void QueueController::PlaceClients() {
    std::erase(_clients, nullptr);
    int slot = 0;
    // Walks a copy, because a client may join or leave the queue from within `MoveTo` and change
    // `_clients`. The check below covers a client destroyed by an earlier call in the same walk.
    for (const auto& client : std::vector(_clients)) {
        if (!client) continue;
        client->MoveTo(GetQueuePosition(slot), _config.visualPositionProvider->GetRotationForSlot(Id(), slot), nullptr);
        // Only live clients use up a slot: for A, a destroyed client and C, A goes to slot 0 and C
        // to slot 1.
        ++slot;
    }
}

QueuePointer QueuesSystem::CreateQueue(const QueueControllerConfig& config) {
    // Checked before the factory runs, so a duplicate id leaves the list and the existing queue
    // untouched.
    if (_queues.Contains(config.id)) throw QueueAlreadyExistsException(config.id, config.DebugData);
    QueuePointer queue = _factory->CreateQueue(config);
    _queues.Add(config.id, queue);
    return queue;
}

std::vector<QueuePointer> QueuesSystem::FindQueues(const std::function<bool(IQueueController&)>& filter) const {
    return _queues.Where(filter);
}

void QueuesSystem::Dispose() {
    // Holders of a `QueuePointer` keep a valid but emptied controller after this.
    _queues.ForEach([](IQueueController& queue) { queue.Dispose(); });
    _queues.Clear();
}

void QueuesDomainInstaller::Install(Container& container) {
    container.Single<QueuesSystem, IQueuesSystem>();
    container.Single<QueuesFactory>();
}

void QueuesModuleInstaller::Install(Container& container) {
    InstallLayers<QueuesDomainInstaller>(container);
}

void RegisterQueuesTypes(TypeRegistry& types) {
    types.Add<UnlimitedQueueBehaviour, ProcessQueueCustomersBehaviour>();
}

}  // namespace Norvane::Zandor
