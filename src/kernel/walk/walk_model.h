#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// A timed leg or rounded corner of a path. The default one stands for no movement at all.
struct UnitWalkSegment {
    /// The `StartTime` of a free entry of a ring.
    static constexpr double kFree = -1;

    void Fields(FieldList& field);
    /// Along the straight line, also for a curve.
    Vec3 GetPositionAt(double time) const;
    /// Starts it then, and times it by its `Displacement`.
    void Schedule(double startTime, float speed);

    int inUse = 0;
    int isCurve = 0;
    double StartTime = 0;
    Vec3 Start{0}, Direction{0}, End{0};
    /// The control point of a curve.
    Vec3 curvePivotPoint{0};
    double EndTime = 0;
    double MaxTimeToReachEnd = 0;
    Vec3 Displacement{0};
};

/// One unit's ring of segments.
struct UnitWalkModel {
    static constexpr int kMaxSegments = 2500;

    void Fields(FieldList& field);

    bool useCurves = false;
    int CurrentReadSegment = 0;
    int CurrentWriterSegment = 0;
    std::vector<UnitWalkSegment> Segments = std::vector<UnitWalkSegment>(kMaxSegments);
};

/// Paths by the names of their two ends.
class UnitWalkCache {
public:
    static std::string BuildName(std::string_view from, std::string_view to) { return fmt::format("{}-{}", from, to); }

    void Initialize() {}
    const UnitWalkModel* GetFromCache(std::string_view from, std::string_view to) const;
    /// The first path stored under a pair of names stays.
    void AddToCache(std::string_view from, std::string_view to, const UnitWalkModel& resultModel);
    /// To and from the preferences.
    void Save() const;
    void Load();

private:
    OrderedMap<std::string, UnitWalkModel> _cache;
};

/// Places a transform on its slot's segment.
struct UnitWalkJob {
    void Execute(int index, Transform& transform) const;

    std::span<const UnitWalkSegment> segments;
    float time = 0;
};

}  // namespace Norvane::Core
