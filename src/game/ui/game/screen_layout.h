// Where the cost signs, the HUD, the marks over the world and the player's figure are drawn, as the UI keeps it for
// the signs, the bubbles, the marks, the words over the stacks and the guidance.
#pragma once

#include "game/contracts/world_signs.h"
#include "game/ui/game/drawn_parts.h"

namespace Norvane::Kestro {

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
    std::span<const Rect> Sights() const override { return _sights.Drawn(); }
    void Add(ScreenPartKind kind, Transform& part, bool givesWay = false, const Transform* leftOut = nullptr) override {
        Parts(kind).Add(part, givesWay, leftOut);
    }
    void Remove(ScreenPartKind kind, Transform& part) override { Parts(kind).Remove(part); }

private:
    DrawnParts& Parts(ScreenPartKind kind);
    /// Whether the mark at that place among those shown counts, as `Marks` picks them.
    bool IsCounted(std::size_t mark, const Transform* but, bool givingWay) const;

    std::vector<Ref<IPadSign>> _signs;
    DrawnParts _covers, _marks, _figures, _ground, _sights;
};

}  // namespace Norvane::Kestro
