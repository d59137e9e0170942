#pragma once

#include "kernel/walk/walk_model.h"
#include "platform/engine.h"
#include "platform/paths/paths.h"

namespace Norvane::Core {

class UnitWalkController;

/// What is walked. The walking system uses only its speed and its transform.
class INavigationUnit {
public:
    virtual ~INavigationUnit() = default;
    virtual Vec3 Position() const = 0;
    virtual void SetPosition(Vec3 position) = 0;
    virtual Quat Rotation() const = 0;
    virtual void SetRotation(Quat rotation) = 0;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual float RotationSpeed() const = 0;
    virtual bool IsMoving() const = 0;
    virtual void SetIsMoving(bool moving) = 0;
    virtual Transform& UnitTransform() const = 0;
    virtual Seeker* PathfindingSeeker() const = 0;
};

/// Its operations may stop or restart the walk that they are told of.
class INavigationEventsListener {
public:
    virtual ~INavigationEventsListener() = default;
    virtual void OnNavigationCompleted() = 0;
    virtual void OnNavigationSegmentCompleted(Vec3 directionNextPoint) = 0;
    virtual void OnNavigationError(const std::string& errorMessage) = 0;
};

/// Moves all units in one batch. Each tick, its owner calls `EndJob`, `ProcessEvents` and `StartJob`.
class UnitWalkSystem : public Tracked {
public:
    /// Slots are never given back: this counts every unit that was ever initialised.
    static constexpr int kMaxSimultaneousPeople = 2500;
    static constexpr int kNoSlot = -1;

    void Initialize(float startTime);
    /// Stops every unit. Slots and the clock stay.
    void Reset();
    /// Releases the slots' memory.
    void Finish();

    /// Advances every unit that has passed the end of its segment by one segment.
    void ProcessEvents();
    /// Advances the clock, and places the units.
    void StartJob(float deltaTime);
    /// Transforms belong to the main thread, so the job has run by the time that `StartJob` returns.
    void EndJob() {}
    float GetCurrentTime() const { return _currentTime; }

    bool CanCreateMoreUnits() const { return _transforms.size() < kMaxSimultaneousPeople; }
    /// Logs an error and gives `kNoSlot` at the limit.
    int AddNewUnit(Transform& visual);
    /// A handle without a slot reads as no movement, and ignores what is written.
    UnitWalkSegment GetSegment(int handle) const { return HasSlot(handle) ? _segments[handle] : UnitWalkSegment(); }
    void SetSegment(int handle, const UnitWalkSegment& segment);

    void AddUnitActive(UnitWalkController& unit);
    /// Takes effect at the end of the next event pass.
    void RemoveUnitActive(UnitWalkController& unit);
    bool IsUnitActiveOrPending(const UnitWalkController& unit) const;

    const UnitWalkModel* GetFromCache(std::string_view from, std::string_view to) const;
    void AddToCache(std::string_view from, std::string_view to, const UnitWalkModel& model);

private:
    struct ActiveUnit {
        Ref<UnitWalkController> unit;
        bool toRemove = false;
    };

    bool HasSlot(int handle) const { return handle >= 0 && handle < std::ssize(_segments); }

    std::vector<UnitWalkSegment> _segments;
    std::vector<Ref<Transform>> _transforms;
    std::vector<ActiveUnit> _activeUnits;
    UnitWalkCache _unitWalkCache;
    float _currentTime = 0;
};

/// Cuts one unit's paths into timed segments. A unit that got no slot does not walk.
class UnitWalkController : public Tracked {
public:
    static constexpr int kNoJobHandle = UnitWalkSystem::kNoSlot;
    static constexpr float kMinAngleForCurve = 5;
    static constexpr float kCurveDistance = 1.4f;
    static constexpr bool kEnableCurve = true, kDisableCurve = false;

    struct Factory {
        std::shared_ptr<UnitWalkController> Create(Ref<Seeker> seeker, INavigationUnit& unit,
                                                   INavigationEventsListener& eventsListener, bool useCurves) const {
            return std::make_shared<UnitWalkController>(std::move(seeker), unit, eventsListener, useCurves);
        }
    };

    /// The seeker may be null for a unit that walks only ready paths.
    UnitWalkController(Ref<Seeker> seeker, INavigationUnit& unit, INavigationEventsListener& eventsListener,
                       bool useCurves);
    UnitWalkController(const UnitWalkController&) = delete;
    ~UnitWalkController() override { SetNativeSegment({}); }

    void Initialize(UnitWalkSystem& walkSystem);
    /// It keeps its slot, and may be initialised again.
    void Dispose();

    /// With names, the path is cached under them, and replayed the next time.
    void MoveWithPathfinding(Vec3 fromPoint, Vec3 targetPoint, std::string from = {}, std::string to = {});
    /// Queues the path behind what is still to be walked.
    void MoveWithPath(const std::vector<Vec3>& pathPoints);
    void ForceStopWalk();
    void Pause();
    void Resume();
    /// A paused unit stays paused.
    void ApplyNewSpeed(float newSpeed);
    void FinishInstantly(bool fireEvents);

    UnitWalkSegment GetCurrentSegment() const { return SegmentAt(_model.CurrentReadSegment); }
    UnitWalkSegment GetNextSegment() const;
    void InvalidateActualSegment();
    void SetNativeSegment(const UnitWalkSegment& segment);

    /// That far before `b`, on the way from `a`.
    static Vec3 CalculateOutTurnPoint(Vec3 a, Vec3 b, float turnDistance);
    /// That far after `a`, on the way to `b`.
    static Vec3 CalculateInTurnPoint(Vec3 a, Vec3 b, float turnDistance);

    int JobHandle() const { return _jobHandle; }
    float SpeedForPath() const { return _unit->Speed(); }
    Transform& VisualUnit() const { return _unit->UnitTransform(); }
    bool IsInitialized() const { return _isInitialized; }
    bool IsPaused() const { return _isPaused; }
    /// The last one that the seeker delivered.
    const Path& CalculatedPath() const { return _calculatedPath; }

    /// Otherwise a computed path is only kept.
    bool autoWalkOnPathCalculated = true;

private:
    friend class UnitWalkSystem;

    UnitWalkSegment SegmentAt(int index) const;
    void ResetSegments();
    void OnPathComplete(const Path& path);
    void OnPathcompleteFromCache(const UnitWalkModel& cacheModel);
    void ResolvePath(const std::vector<Vec3>& points);
    /// Gives the time that the segment takes.
    double AddNewSegment(double startTime, Vec3 from, Vec3 to, bool isCurve, Vec3 curvePivotPoint);
    void StartWalk();
    void OnSegmentCompleted();
    void RebuildSegmentsFromTransform();

    Ref<Seeker> _seeker;
    Ref<INavigationUnit> _unit;
    Ref<INavigationEventsListener> _eventsListener;
    Ref<UnitWalkSystem> _unitWalkSystem;
    UnitWalkModel _model;
    /// The entries from here on are free, so that a reset need not touch the whole ring.
    int _writtenSegments = UnitWalkModel::kMaxSegments;
    Vec3 _lastPointInPath{0}, _lastDirectionInPath{0};
    std::string _pointFromName, _pointToName;
    Path _calculatedPath;
    Connection _pathCompleted;
    int _jobHandle = kNoJobHandle;
    bool _isInitialized = false, _isPaused = false;
};

}  // namespace Norvane::Core
