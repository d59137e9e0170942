// Where the cost signs, the HUD, the marks over the world and the player's figure are drawn, as the UI keeps it for
// the signs, the bubbles, the marks, the words over the stacks and the guidance.
#pragma once

#include <array>
#include "game/contracts/world_signs.h"

#include "game/ui/game/drawn_parts.h"

namespace Norvane::Kestro {

/// The things of the world that the player looks for, each with what it is: where each stands on screen is found once
/// a frame, at the first ask, and where each is drawn at the first ask of it in a frame, for all that read them.
class SightList {
public:
    void Add(Transform& part);
    void Remove(Transform& part);
    /// Where each that shows is drawn, as the HUD fades over them: read afresh every third frame, the buildings every
    /// sixth, or once one comes or goes, and held between, as the HUD holds faded a little after what it saw has gone.
    std::span<const Rect> ForTheHud() const;
    /// As `IScreenLayout::SightsBut` gives them.
    std::vector<Rect> But(SightKind kind, const Transform& but, const Rect* standingIn) const;

private:
    struct Held {
        Ref<Transform> part;
        mutable DrawnPieces pieces;
        /// Of this frame: where it stands on screen, and where it is drawn, once asked.
        mutable Vec2 at{0};
        mutable std::optional<std::optional<Rect>> drawn;
    };
    /// Those of one kind; and of this frame, those that may be drawn on the screen, by their places among them, and
    /// the cells in which they stand: where an area meets none of them, none stands there.
    struct Kind {
        std::vector<Held> held;
        mutable std::vector<std::uint32_t> seen;
        mutable std::uint64_t cells = 0;
        mutable std::int64_t frame = -1;
    };
    /// Finds where each of the kind stands this frame, unless it has been: each kind only once it is asked for, as the
    /// bubbles ask only for the people.
    const Kind& Refresh(SightKind of) const;
    const std::optional<Rect>& DrawnOf(const Held& held, SightKind kind) const;
    /// The cells of the grid over the screen, and as far off it as a thing may stand and still be drawn on it, that
    /// the area meets: a bit for each of 8 by 8; and the cell in which a point lies, or the nearest.
    std::uint64_t CellsOf(const Rect& area) const;
    glm::ivec2 CellOf(Vec2 at) const;

    std::array<Kind, 3> _kinds;
    mutable const Camera* _camera = nullptr;
    mutable Rect _grid{};
    mutable std::vector<Rect> _hud, _buildings;
    mutable std::int64_t _hudFrame = -1, _buildingsFrame = -1;
};

/// Each kind of part measured at most once a frame, at the first ask, and again once a part of it shows or hides.
class ScreenLayout : public IScreenLayout {
public:
    ScreenLayout();
    const std::vector<Rect>& Covered() const override { return _covers.Drawn(); }
    const std::vector<Ref<Transform>>& CoverParts() const override {
        _covers.Drawn();
        return _covers.Shown();
    }
    std::vector<IPadSign*> Signs() const override;

    void AddSign(IPadSign& sign) override;
    void RemoveSign(IPadSign& sign) override;
    std::vector<CountStoodOn> CountsStoodOn() const override;
    void TellStoodOn(const CountStoodOn& count) override;
    std::vector<Rect> Marks(const Transform* but = nullptr, bool givingWay = true,
                            const Rect* within = nullptr) const override;
    bool AnyMarkMeets(const Rect& area, const Transform* but = nullptr, bool givingWay = true) const override;
    bool AnySignMeets(const Rect& area) const override;
    bool StandsOnASign(const Transform& topper) const override;
    void Measure() const override {
        _covers.Drawn();
        _marks.Drawn();
        _figures.Drawn();
    }
    const std::vector<Rect>& Figures() const override { return _figures.Drawn(); }
    std::span<const Rect> MarksMeasured() const override { return _marks.DrawnThisFrame(); }
    std::span<const Rect> FiguresMeasured() const override { return _figures.DrawnThisFrame(); }
    bool IsNearTheFigure(const Rect& area) const override { return _figures.AnyNear(area); }
    const std::vector<Rect>& Ground() const override { return _ground.Drawn(); }
    std::span<const Rect> Sights() const override { return _sights.ForTheHud(); }
    std::vector<Rect> SightsBut(SightKind kind, const Transform& but, const Rect* standingIn = nullptr) const override {
        return _sights.But(kind, but, standingIn);
    }
    void Add(ScreenPartKind kind, Transform& part, bool givesWay = false, const Transform* leftOut = nullptr) override;
    void Remove(ScreenPartKind kind, Transform& part) override;

private:
    DrawnParts& Parts(ScreenPartKind kind);
    /// Whether the mark at that place among those shown counts, as `Marks` picks them.
    bool IsCounted(std::size_t mark, const Transform* but, bool givingWay) const;

    std::vector<Ref<IPadSign>> _signs;
    DrawnParts _covers, _marks, _figures, _ground;
    SightList _sights;
};

}  // namespace Norvane::Kestro
