// The parts of one kind that keep their own space on screen, and where each is drawn this frame.
#pragma once

#include "game/contracts/screen_space.h"
#include "game/ui/game/drawn_pieces.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

/// The parts of one kind that show, and where each is drawn: measured at most once a frame, and again once a part
/// comes or goes. With `countsLeftOut`, what each part leaves out of itself, such as what a figure carries, is measured
/// too, as a piece of its own drawn after all the parts. With `skipsFarOff`, a part in the world that stands behind the
/// camera, or farther off the screen than half its height, is not measured: it is small beside the screen, and so
/// drawn wholly off it, as most of a busy city's marks are.
class DrawnParts {
public:
    using Measure = std::optional<Rect> (*)(const Transform& part, const Transform* leftOut, DrawnPieces& pieces);
    explicit DrawnParts(Measure measure, bool countsLeftOut = false, bool skipsFarOff = false)
        : _measure(measure), _countsLeftOut(countsLeftOut), _skipsFarOff(skipsFarOff) {}

    void Add(Transform& part, bool givesWay = false, const Transform* leftOut = nullptr);
    void Remove(Transform& part);
    /// Where each that shows is drawn, and then, where they are counted, what each leaves out; and which part each of
    /// the first is, in the same order. Both hold until the next call.
    const std::vector<Rect>& Drawn() const;
    const std::vector<Ref<Transform>>& Shown() const;
    /// Whether each that shows moves off the signs itself, in the same order.
    const std::vector<bool>& GivingWay() const;
    /// What `Drawn` gave this frame, measuring none; empty where it has not been measured since the frame began.
    std::span<const Rect> DrawnThisFrame() const;
    /// Whether the area lies within half the screen's height of where some part stands, measuring none.
    bool AnyNear(const Rect& area) const;

private:
    struct Held {
        Ref<Transform> part;
        mutable DrawnPieces pieces, leftOutPieces;
        bool givesWay = false;
        Ref<const Transform> leftOut;
        /// Whether it stands in the world, a model or on a canvas there, rather than on the screen's own canvas;
        /// found at its first measure.
        mutable std::optional<bool> inTheWorld;
    };
    void Refresh() const;
    /// Whether the part stands in the world where it cannot be drawn on the screen, `MayBeOnScreen` says.
    static bool IsFarOff(const Held& held, const Camera& camera, Vec2 screen);
    /// Where each part stands on screen this frame, as the camera sees it: found at the first ask of the frame, and
    /// again once a part comes or goes or the camera moves.
    const std::vector<Vec2>& Anchors(const Camera& camera) const;

    Measure _measure;
    bool _countsLeftOut, _skipsFarOff;
    std::vector<Held> _parts;
    mutable std::vector<Rect> _drawn;
    mutable std::vector<Ref<Transform>> _drawnParts;
    mutable std::vector<bool> _givingWay;
    mutable std::int64_t _frame = -1;
    mutable std::vector<Vec2> _anchors;
    mutable std::int64_t _anchorsFrame = -1;
    mutable std::optional<Lens> _anchorsLens;
};

}  // namespace Norvane::Kestro
