/*
 * Runs a scene in which a handful of clients keep passing through one queue. The scene component
 * drives everything from its `Update`: on the first one it sets up the queue system and creates
 * the queue, and on each one it ticks the clients and then the system. A client polls in its own
 * `Tick`, and a running tween sequence blocks any further decision until it ends. The same
 * component also answers the queue's questions about size and slot placement.
 */
#include "devtools/samples/samples_types.h"
#include "framework/world/queues/queues.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/tween/tween.h"

namespace Norvane::Samples {

using namespace Zandor;

constexpr const char* kSampleQueueId = "queue_0";

/// Joins the queue, spends a second at its front, walks to the "WaitingPoint", and joins again.
class ZandorQueuesTestSceneQueueClient : public Component, public IQueuesQueueClient {
public:
    void InjectDependencies(Injector& inject) override { inject(_system); }

    // The held sequence doubles as the moving flag, so the second spent at the front counts as
    // moving too.
    bool IsMoving() const override { return _sequence.has_value(); }
    std::string Id() const override { return std::to_string(GetObject().InstanceId()); }
    std::string Type() const override { return "Test Scene Client"; }
    // `Tick` goes by this flag, which follows the queue's callbacks and not the result of
    // `Enqueue`.
    void OnEnqueued() override { _enqueued = true; }
    void OnDequeued() override { _enqueued = false; }
    /// A client that is under way keeps its target.
    void MoveTo(Vec3 position, Quat, Action onCompleted) override {
        // The rotation is not used, so a client arrives facing the way it already did.
        if (!_sequence) return Play(Tween::Sequence().Append(Tween::Move(GetTransform(), position, 1)), onCompleted);
        if (onCompleted) onCompleted();
    }
    void StartsProcessing(std::string_view) override { throw Core::NotImplementedException(); }
    void CancelProcessing() override { throw Core::NotImplementedException(); }
    void Processed() override { throw Core::NotImplementedException(); }

    void Tick() {
        // Without this, the stay at the front would be started anew on each tick and pile up.
        if (_sequence) return;
        if (!_enqueued) {
            // A refused client walks off and tries again on the first tick after the walk has
            // ended.
            if (!Queue().Enqueue(*this)) GoWaitingPoint();
        } else if (Require(Queue().GetFront()).Id() == Id()) {
            EnjoyQueueFirstPosition(1, nullptr);
        }
    }

private:
    IQueueController& Queue() const { return Require(_system->FindQueueById(kSampleQueueId).get()); }

    void EnjoyQueueFirstPosition(float duration, const Action& onCompleted) {
        // Leaving the queue is part of the sequence, but the walk has to wait for `next`: `MoveTo`
        // starts nothing while `_sequence` is set.
        Play(Tween::Sequence().AppendInterval(duration).AppendCallback([this] { Queue().Dequeue(); }), onCompleted,
             [this] { GoWaitingPoint(); });
    }
    void GoWaitingPoint() {
        const Transform& point = Require(GetScenes().FindObject("WaitingPoint")).GetTransform();
        MoveTo(point.Position(), point.Rotation(), nullptr);
    }
    /// `onCompleted` runs while the client still counts as moving, and `next` once it no longer does.
    void Play(const Tween& sequence, const Action& onCompleted, const Action& next = nullptr) {
        // Both actions are captured by copy, since they run long after this call has returned.
        // `_sequence` is cleared between them so that `next` can start another sequence.
        _sequence = sequence.WithTarget(this).OnKill([this, onCompleted, next] {
            if (onCompleted) onCompleted();
            _sequence.reset();
            if (next) next();
        });
    }

    std::optional<Tween> _sequence;
    bool _enqueued = false;
    IQueuesSystem* _system{};
};

class ZandorQueuesTestSceneGameSystem : public Component,
                                        public IQueuesDataProvider,
                                        public IQueuesVisualPositionProvider {
public:
    void Fields(FieldList& field) override {
        field("Clients", _clients);
        field("QueueSlots", _queueSlots);
    }
    void InjectDependencies(Injector& inject) override { inject(_system); }
    void WhenDestroyed() override { _system->Dispose(); }

    int GetQueueSize(std::string_view) const override { return 5; }
    // `at` throws for a slot without a transform, so a queue of five needs five entries in
    // `_queueSlots`, for slots 0 to 4.
    Vec3 GetPositionForSlot(std::string_view, int slot) const override { return _queueSlots.at(slot)->Position(); }
    Quat GetRotationForSlot(std::string_view, int slot) const override { return _queueSlots.at(slot)->Rotation(); }

private:
    void Initialize() {
        _system->Initialize();
        // This component is passed twice, once for each of the provider interfaces it implements.
        _system->CreateQueue({{DebugDataOf(*this)}, kSampleQueueId, {}, this, this});
        _initialized = true;
    }
    void Update() override {
        // The queue has to exist before the first client ticks, because clients look it up by id
        // and require a result.
        if (!_initialized) Initialize();
        // Clients go first, so the system's tick in the same frame already sees who has joined or
        // asked to leave.
        for (const auto& client : _clients) client->Tick();
        _system->Tick(GetClock().DeltaTime());
    }

    std::vector<Ref<ZandorQueuesTestSceneQueueClient>> _clients;
    std::vector<Ref<Transform>> _queueSlots;
    IQueuesSystem* _system{};
    bool _initialized = false;
};

void RegisterQueuesSampleTypes(TypeRegistry& types) {
    types.Add<ZandorQueuesTestSceneQueueClient, ZandorQueuesTestSceneGameSystem>();
}

}  // namespace Norvane::Samples
