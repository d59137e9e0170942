/*
 * Walks units along paths by cutting each path into timed segments and letting a batch job place
 * the transforms. A `UnitWalkController` keeps its segments in a ring and copies the one being
 * walked into its slot in `UnitWalkSystem`; the job works from the slots alone. `ProcessEvents`
 * compares the slots' end times with the shared clock and has finished units send their next
 * segment, then `StartJob` moves the clock on and places everyone. Both the system and the
 * controller need `Initialize` before a walk, since writes to a slot that does not exist are
 * dropped.
 */
#include "kernel/walk/unit_walk.h"

namespace Norvane::Core {

namespace {

int NextInRing(int index) {
    return (index + 1) % UnitWalkModel::kMaxSegments;
}

Vec3 DirectionOf(Vec3 vector) {
    const float length = glm::length(vector);
    // Repeated points give a zero direction here instead of a division by zero.
    return length > 0.00001f ? vector / length : Vec3(0);
}

float AngleBetween(Vec3 a, Vec3 b) {
    const float lengths = std::sqrt(SquaredLength(a) * SquaredLength(b));
    // A zero vector counts as no turn, so repeated points are not rounded. The clamp matters for
    // parallel vectors, where rounding can push the cosine past 1 and `acos` would give NaN.
    return lengths < 1e-15f ? 0 : glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

// Both marks are needed: the loops over the ring stop at `inUse`, while `SegmentAt` tests
// `StartTime`.
void Free(UnitWalkSegment& segment) {
    segment.inUse = segment.isCurve = 0;
    segment.StartTime = UnitWalkSegment::kFree;
}

}  // namespace

void UnitWalkSystem::Initialize(float startTime) {
    // All slots exist from the start, while `_transforms` grows with each unit. The same index in
    // both belongs to the same unit.
    _segments.resize(kMaxSimultaneousPeople);
    _transforms.reserve(kMaxSimultaneousPeople);
    _currentTime = startTime;
}

void UnitWalkSystem::Reset() {
    // The list is emptied before the loop, because `ForceStopWalk` calls `RemoveUnitActive`, which
    // then finds nothing to mark.
    for (const ActiveUnit& active : std::exchange(_activeUnits, {})) {
        if (active.unit) active.unit->ForceStopWalk();
    }
}

void UnitWalkSystem::Finish() {
    // Assigning a new vector frees the memory, which `clear` would not. With no segments,
    // `HasSlot` fails for every handle, so later reads give no movement and writes do nothing.
    _segments = std::vector<UnitWalkSegment>();
    std::ranges::fill(_transforms, nullptr);
}

void UnitWalkSystem::ProcessEvents() {
    // By index, since listeners may change the list. Units that they add wait for the next pass.
    const std::size_t count = _activeUnits.size();
    // The size is read again on each round because a listener may call `Reset`, which empties the
    // list.
    for (std::size_t i = 0; i < std::min(count, _activeUnits.size()); ++i) {
        UnitWalkController* unit = _activeUnits[i].unit.Get();
        if (!unit || _activeUnits[i].toRemove) continue;
        // The comparison is strict, so a segment that ends exactly now is finished on a later
        // pass.
        if (GetSegment(unit->JobHandle()).EndTime < _currentTime) unit->OnSegmentCompleted();
    }
    // Erasing waits until the loop is over, so that indices stay valid. Entries whose controller
    // is gone are dropped too.
    std::erase_if(_activeUnits, [](const ActiveUnit& active) { return active.toRemove || !active.unit; });
}

void UnitWalkSystem::StartJob(float deltaTime) {
    // The clock moves first, so the units are placed for the new time.
    _currentTime += deltaTime;
    const UnitWalkJob job{_segments, _currentTime};
    for (int slot = 0; slot < std::ssize(_transforms) && HasSlot(slot); ++slot) {
        if (Transform* transform = _transforms[slot].Get()) job.Execute(slot, *transform);
    }
}

int UnitWalkSystem::AddNewUnit(Transform& visual) {
    if (!CanCreateMoreUnits()) {
        Log::Error("MAX SIMULTANEOUS PEOPLE achieved. It's impossible to create more");
        return kNoSlot;
    }
    _transforms.emplace_back(visual);
    // The index of the new transform is the slot number. Entries are never erased, so handed-out
    // numbers stay valid.
    return static_cast<int>(_transforms.size()) - 1;
}

void UnitWalkSystem::SetSegment(int handle, const UnitWalkSegment& segment) {
    if (HasSlot(handle)) _segments[handle] = segment;
}

void UnitWalkSystem::AddUnitActive(UnitWalkController& unit) {
    if (unit.JobHandle() == kNoSlot) return;
    const auto active = std::ranges::find(_activeUnits, Ref(&unit), &ActiveUnit::unit);
    if (active == _activeUnits.end()) return _activeUnits.push_back({unit});
    // A unit stopped and restarted before the sweep still has its entry. Clearing the mark keeps
    // it there; a second entry would let one pass handle the unit twice.
    active->toRemove = false;
}

void UnitWalkSystem::RemoveUnitActive(UnitWalkController& unit) {
    const auto active = std::ranges::find(_activeUnits, Ref(&unit), &ActiveUnit::unit);
    if (active != _activeUnits.end()) active->toRemove = true;
}

bool UnitWalkSystem::IsUnitActiveOrPending(const UnitWalkController& unit) const {
    // Units marked for removal still count until `ProcessEvents` sweeps them out.
    return std::ranges::any_of(_activeUnits, [&](const ActiveUnit& active) { return active.unit.Get() == &unit; });
}

const UnitWalkModel* UnitWalkSystem::GetFromCache(std::string_view from, std::string_view to) const {
    return _unitWalkCache.GetFromCache(from, to);
}

void UnitWalkSystem::AddToCache(std::string_view from, std::string_view to, const UnitWalkModel& model) {
    _unitWalkCache.AddToCache(from, to, model);
}

UnitWalkController::UnitWalkController(Ref<Seeker> seeker, INavigationUnit& unit,
                                       INavigationEventsListener& eventsListener, bool useCurves)
    : _seeker(std::move(seeker)), _unit(unit), _eventsListener(eventsListener), _model{.useCurves = useCurves} {}

void UnitWalkController::Initialize(UnitWalkSystem& walkSystem) {
    _unitWalkSystem = walkSystem;
    // Slots are not given back, so a controller initialised again after `Dispose` reuses its own
    // instead of using up another.
    if (_jobHandle == kNoJobHandle) _jobHandle = walkSystem.AddNewUnit(VisualUnit());
    UnitWalkSegment slot = walkSystem.GetSegment(_jobHandle);
    slot.inUse = 0;
    SetNativeSegment(slot);
    ResetSegments();
    if (_seeker) _pathCompleted = _seeker->pathCompleted.Connect({this, &UnitWalkController::OnPathComplete});
    _isInitialized = true;
}

void UnitWalkController::Dispose() {
    if (_seeker) _seeker->CancelCurrentRequest();
    // The request and the connection go before the stop, so that no late path can start the walk
    // again.
    _pathCompleted.Disconnect();
    ForceStopWalk();
    _isInitialized = false;
}

void UnitWalkController::ResetSegments() {
    // The count starts at the full ring, so the first reset marks every entry free; later ones
    // touch only what was written. Both cursors return to 0, and cache replay relies on a path
    // starting there.
    for (UnitWalkSegment& segment : std::span(_model.Segments).first(_writtenSegments)) Free(segment);
    _writtenSegments = _model.CurrentReadSegment = _model.CurrentWriterSegment = 0;
}

void UnitWalkController::ForceStopWalk() {
    if (_unitWalkSystem) _unitWalkSystem->RemoveUnitActive(*this);
    ResetSegments();
    // After the reset the first entry is free, so this puts a segment that is not in use into the
    // slot and the unit stops.
    SetNativeSegment(_model.Segments.front());
}

void UnitWalkController::MoveWithPathfinding(Vec3 fromPoint, Vec3 targetPoint, std::string from, std::string to) {
    ForceStopWalk();
    if (_jobHandle == kNoJobHandle) return;
    // The names are kept because a computed path arrives later, in `OnPathComplete`, and
    // `ResolvePath` then caches it under them.
    _pointFromName = std::move(from);
    _pointToName = std::move(to);
    if (_seeker) _seeker->CancelCurrentRequest();
    if (!_pointFromName.empty()) {
        // A replay uses the stored points and ignores `fromPoint` and `targetPoint`, so a pair of
        // names must stand for the same two places each time.
        if (const auto* cached = _unitWalkSystem->GetFromCache(_pointFromName, _pointToName)) {
            return OnPathcompleteFromCache(*cached);
        }
    }
    _seeker->StartPath(fromPoint, targetPoint);
}

void UnitWalkController::MoveWithPath(const std::vector<Vec3>& pathPoints) {
    if (_jobHandle == kNoJobHandle) return;
    if (_seeker) _seeker->CancelCurrentRequest();
    ResolvePath(pathPoints);
    StartWalk();
}

void UnitWalkController::OnPathComplete(const Path& path) {
    if (path.HasError()) {
        Log::Error("Failed to calculate pathfinding. \n Error: {}", path.error);
        return _eventsListener->OnNavigationError(path.error);
    }
    _calculatedPath = path;
    // The path stays available through `CalculatedPath`, and the caller may pass its points to
    // `MoveWithPath`.
    if (!autoWalkOnPathCalculated) return;
    ResolvePath(path.points);
    StartWalk();
}

void UnitWalkController::OnPathcompleteFromCache(const UnitWalkModel& cacheModel) {
    // Only the geometry is taken from the cache. Times are worked out again from the present clock
    // and this unit's speed.
    double time = _unitWalkSystem->GetCurrentTime();
    for (const UnitWalkSegment& cached : cacheModel.Segments) {
        if (cached.inUse != 1) break;
        time += AddNewSegment(time, cached.Start, cached.End, cached.isCurve == 1, cached.curvePivotPoint);
        _lastPointInPath = cached.End;
        _lastDirectionInPath = cached.Direction;
    }
    StartWalk();
}

// Each leg starts when the one before it ends. With curves on, a corner sharper than
// `kMinAngleForCurve` is replaced by a curve that begins and ends `kCurveDistance` from it. The
// points (0,0,0), (10,0,0), (10,0,10) give three segments: straight to (8.6,0,0), a curve about
// (10,0,0) to (10,0,1.4), and straight to the end. The last point has no turn after it and is
// reached exactly.
void UnitWalkController::ResolvePath(const std::vector<Vec3>& points) {
    if (points.size() < 2) return;
    double time = _unitWalkSystem->GetCurrentTime();
    Vec3 current = points.front();
    VisualUnit().SetPosition(current);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec3 corner = points[i];  // NOLINT(performance-unnecessary-copy-initialization): small
        const bool isRounded =
            _model.useCurves && i + 1 < points.size() &&
            AngleBetween(DirectionOf(corner - current), DirectionOf(points[i + 1] - corner)) > kMinAngleForCurve;
        const Vec3 legEnd = isRounded ? CalculateOutTurnPoint(current, corner, kCurveDistance) : corner;
        time += AddNewSegment(time, current, legEnd, false, Vec3(0));
        current = isRounded ? CalculateInTurnPoint(corner, points[i + 1], kCurveDistance) : corner;
        if (isRounded) time += AddNewSegment(time, legEnd, current, true, corner);
    }
    _lastPointInPath = points.back();
    _lastDirectionInPath = DirectionOf(points.back() - points[points.size() - 2]);
    if (!_pointFromName.empty()) _unitWalkSystem->AddToCache(_pointFromName, _pointToName, _model);
}

double UnitWalkController::AddNewSegment(double startTime, Vec3 from, Vec3 to, bool isCurve, Vec3 curvePivotPoint) {
    // A reference, so that the assignment below moves the model's own cursor.
    int& writer = _model.CurrentWriterSegment;
    UnitWalkSegment& segment = _model.Segments[writer];
    segment = {.inUse = 1,
               .isCurve = isCurve,
               .Start = from,
               .Direction = DirectionOf(to - from),
               .End = to,
               .curvePivotPoint = curvePivotPoint,
               .Displacement = to - from};
    segment.Schedule(startTime, SpeedForPath());
    // A high-water mark: it stays at the full ring after the writer wraps to 0, so a reset still
    // reaches the later entries.
    _writtenSegments = std::max(_writtenSegments, writer + 1);
    writer = NextInRing(writer);
    // Logged once the ring is full, when one more segment would land on the one being walked.
    if (writer == _model.CurrentReadSegment) Log::Error("CharacterGameplayModel: Overwriting segments");
    return segment.MaxTimeToReachEnd;
}

// Here and below the listener is told last, so that nothing undoes a stop or a restart that it makes.
void UnitWalkController::StartWalk() {
    _isPaused = false;
    const UnitWalkSegment segment = GetCurrentSegment();
    SetNativeSegment(segment);
    _unitWalkSystem->AddUnitActive(*this);
    _eventsListener->OnNavigationSegmentCompleted(segment.Direction);
}

void UnitWalkController::OnSegmentCompleted() {
    // Frees the finished entry and steps on. If the next entry is free, `GetCurrentSegment` gives
    // an empty segment, which halts the unit in its slot.
    InvalidateActualSegment();
    const UnitWalkSegment segment = GetCurrentSegment();
    SetNativeSegment(segment);
    // The direction is that of the segment now starting, not of the one just finished, so a
    // listener can turn the unit ahead of the leg.
    if (segment.inUse) return _eventsListener->OnNavigationSegmentCompleted(segment.Direction);
    _unitWalkSystem->RemoveUnitActive(*this);
    ResetSegments();
    _eventsListener->OnNavigationCompleted();
}

void UnitWalkController::Pause() {
    if (std::exchange(_isPaused, true)) return;
    _unitWalkSystem->RemoveUnitActive(*this);
    // Only the slot is emptied. The ring keeps the rest of the path for `Resume`.
    SetNativeSegment({});
}

void UnitWalkController::Resume() {
    if (!std::exchange(_isPaused, false)) return;
    // The times set before the pause are out of date by now, so the remaining path is timed
    // afresh.
    RebuildSegmentsFromTransform();
    _unitWalkSystem->AddUnitActive(*this);
}

void UnitWalkController::ApplyNewSpeed(float newSpeed) {
    _unit->SetSpeed(newSpeed);
    // While paused, the speed is only stored; `Resume` reads it when it rebuilds the times.
    if (!_isPaused) RebuildSegmentsFromTransform();
}

void UnitWalkController::RebuildSegmentsFromTransform() {
    int index = _model.CurrentReadSegment;
    UnitWalkSegment& current = _model.Segments[index];
    // The current leg now begins where the unit stands: 4 units into a straight leg of 10, its
    // displacement becomes 6. Later legs keep their shape and get new times.
    current.Start = VisualUnit().Position();
    current.Displacement = current.End - current.Start;
    double time = _unitWalkSystem->GetCurrentTime();
    // The count ends the loop after one round when the whole ring is in use.
    for (int count = 0; count < UnitWalkModel::kMaxSegments && _model.Segments[index].inUse == 1; ++count) {
        _model.Segments[index].Schedule(time, SpeedForPath());
        time = _model.Segments[index].EndTime;
        index = NextInRing(index);
    }
    SetNativeSegment(GetCurrentSegment());
}

void UnitWalkController::FinishInstantly(bool fireEvents) {
    // This is the end of the last path that was cut into segments, so there must have been one;
    // the point starts out as the origin.
    VisualUnit().SetPosition(_lastPointInPath);
    ForceStopWalk();
    // The local copy allows the second call even if the listener destroys this controller during
    // the first.
    const Ref<INavigationEventsListener> listener = _eventsListener;
    listener->OnNavigationSegmentCompleted(_lastDirectionInPath);
    if (fireEvents) listener->OnNavigationCompleted();
}

UnitWalkSegment UnitWalkController::SegmentAt(int index) const {
    const UnitWalkSegment& segment = _model.Segments[index];
    // A freed entry still holds its old points, so an empty segment is given in its place.
    return segment.StartTime == UnitWalkSegment::kFree ? UnitWalkSegment() : segment;
}

UnitWalkSegment UnitWalkController::GetNextSegment() const {
    return SegmentAt(NextInRing(_model.CurrentReadSegment));
}

void UnitWalkController::InvalidateActualSegment() {
    Free(_model.Segments[_model.CurrentReadSegment]);
    _model.CurrentReadSegment = NextInRing(_model.CurrentReadSegment);
}

void UnitWalkController::SetNativeSegment(const UnitWalkSegment& segment) {
    // The job does not see the ring, so a changed segment has no effect until it is sent here.
    // Without a system, nothing happens.
    if (_unitWalkSystem) _unitWalkSystem->SetSegment(_jobHandle, segment);
}

Vec3 UnitWalkController::CalculateOutTurnPoint(Vec3 a, Vec3 b, float turnDistance) {
    // From (0,0,0) to (10,0,0) with a distance of 1.4 this gives (8.6,0,0). When both points
    // coincide, it gives `b`.
    return b - DirectionOf(b - a) * turnDistance;
}

Vec3 UnitWalkController::CalculateInTurnPoint(Vec3 a, Vec3 b, float turnDistance) {
    return a + DirectionOf(b - a) * turnDistance;
}

}  // namespace Norvane::Core
