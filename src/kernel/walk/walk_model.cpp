/*
 * Places units along timed path segments and keeps finished paths by name. `Schedule` sets a
 * segment's times, which `FractionAt` later turns into the progress that `GetPositionAt` and
 * `UnitWalkJob::Execute` use. A segment must therefore have been scheduled before it can move
 * anything. The cache holds only segment lists and goes to the preferences as one JSON text.
 */
#include "kernel/walk/walk_model.h"

#include "platform/io/preferences.h"

namespace Norvane::Core {

namespace {

constexpr std::string_view kCacheKey = "cache";

/// How far along the segment a unit is; nothing before its start, after its end, or when it takes no time.
std::optional<float> FractionAt(const UnitWalkSegment& segment, double time) {
    const double duration = segment.MaxTimeToReachEnd;
    // Written as a negated comparison so that a NaN duration is turned away too.
    if (!(duration > 0) || time < segment.StartTime || time > segment.StartTime + duration) return std::nullopt;
    return static_cast<float>(time - segment.StartTime) / static_cast<float>(duration);
}

}  // namespace

void UnitWalkSegment::Fields(FieldList& field) {
    field("inUse", inUse);
    field("isCurve", isCurve);
    field("StartTime", StartTime);
    field("Start", Start);
    field("Direction", Direction);
    field("End", End);
    field("curvePivotPoint", curvePivotPoint);
    field("EndTime", EndTime);
    field("MaxTimeToReachEnd", MaxTimeToReachEnd);
    field("Displacement", Displacement);
}

Vec3 UnitWalkSegment::GetPositionAt(double time) const {
    if (const auto fraction = FractionAt(*this, time)) return Start + Displacement * *fraction;
    // Without a fraction the unit waits at `Start` or has arrived at `End`. A duration of 0 or NaN
    // gives `Start`, also after the start time.
    return time < StartTime || MaxTimeToReachEnd == 0 || std::isnan(MaxTimeToReachEnd) ? Start : End;
}

void UnitWalkSegment::Schedule(double startTime, float speed) {
    // An empty leg takes no time even at speed 0; NaN would never end, and spread to the legs after it.
    const float length = glm::length(Displacement);
    StartTime = startTime;
    // A displacement of length 10 at speed 4 takes 2.5, so a start at 100 ends at 102.5.
    MaxTimeToReachEnd = length == 0 ? 0 : length / speed;
    EndTime = startTime + MaxTimeToReachEnd;
}

void UnitWalkModel::Fields(FieldList& field) {
    field("useCurves", useCurves);
    field("CurrentReadSegment", CurrentReadSegment);
    field("CurrentWriterSegment", CurrentWriterSegment);
    field("Segments", Segments);
}

const UnitWalkModel* UnitWalkCache::GetFromCache(std::string_view from, std::string_view to) const {
    return _cache.Find(BuildName(from, to));
}

void UnitWalkCache::AddToCache(std::string_view from, std::string_view to, const UnitWalkModel& resultModel) {
    // Only the segments are taken over; the ring positions and `useCurves` start from their
    // defaults.
    if (!GetFromCache(from, to)) _cache.Add(BuildName(from, to), {.Segments = resultModel.Segments});
}

void UnitWalkCache::Save() const {
    GetPreferences().SetString(kCacheKey, ToJson(_cache).Dump());
}

void UnitWalkCache::Load() {
    OrderedMap<std::string, UnitWalkModel> stored;
    if (const std::string text = GetPreferences().GetString(kCacheKey); !text.empty()) {
        FromJson(stored, Json::Parse(text));
    }
    // A shorter stored list is filled up with default segments and a longer one is cut, so each
    // loaded ring has `kMaxSegments` entries.
    for (auto& [name, model] : stored) model.Segments.resize(UnitWalkModel::kMaxSegments);
    _cache = std::move(stored);
}

void UnitWalkJob::Execute(int index, Transform& transform) const {
    const UnitWalkSegment& segment = segments[index];
    if (segment.inUse < 1) return;
    // A curve outside its time takes the straight path's answer, `Start` or `End`, and keeps its
    // rotation.
    const auto fraction = segment.isCurve == 1 ? FractionAt(segment, time) : std::nullopt;
    if (!fraction) return transform.SetPosition(segment.GetPositionAt(time));

    const float f = *fraction, rest = 1 - f;
    const Vec3 pivot = segment.curvePivotPoint;
    // A quadratic Bézier curve: halfway, the start, pivot and end weigh 0.25, 0.5 and 0.25. Its
    // derivative gives the direction to look in.
    transform.SetPosition(rest * rest * segment.Start + 2 * f * rest * pivot + f * f * segment.End);
    transform.SetRotation(LookRotation(2 * rest * (pivot - segment.Start) + 2 * f * (segment.End - pivot)));
}

}  // namespace Norvane::Core
