// What keeps its own space on screen over the world, as content places it: a part of the HUD, a mark or the player's
// figure; and where a mark is drawn.
#pragma once

#include "game/contracts/world_signs.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Graphic;
}

namespace Norvane::Kestro {

/// On what keeps its own space on screen over the world, of the kind its `_kind` names: a part of the HUD that covers
/// the world (a button, a counter, a card or the stick), or a mark that words and bubbles keep off (an arrow, a word
/// over a stack, or a button in the world). It tells the layout while it shows.
class ScreenPart : public Component {
public:
    explicit ScreenPart(ScreenPartKind kind = ScreenPartKind::ScreenCover) : _kind(kind) {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    ScreenPartKind Kind() const { return _kind; }
    bool GivesWay() const { return _givesWay; }

private:
    ScreenPartKind _kind;
    /// For a mark that moves off the signs itself, so that they need not keep off it.
    bool _givesWay = false;
    /// What is not measured as part of it, such as what the player's figure carries.
    Ref<Transform> _leftOut;
    IScreenLayout* _layout{};
};

/// A `ScreenPart` of the HUD, by the name that content gives it.
class ScreenCover : public ScreenPart {
public:
    ScreenCover() : ScreenPart(ScreenPartKind::ScreenCover) {}
};

/// A `ScreenPart` that marks something drawn over the world, by the name that content gives it.
class WorldMark : public ScreenPart {
public:
    WorldMark() : ScreenPart(ScreenPartKind::WorldMark) {}
};

/// A `ScreenPart` on the player's figure, which signs, labels, bubbles and words keep off.
class PlayerFigure : public ScreenPart {
public:
    PlayerFigure() : ScreenPart(ScreenPartKind::PlayerFigure) {}
};

/// A `ScreenPart` on a ring drawn flat on the ground, which words, bubbles and the marks that give way keep off where
/// they can.
class GroundMark : public ScreenPart {
public:
    GroundMark() : ScreenPart(ScreenPartKind::GroundMark) {}
};

/// A `ScreenPart` on something of the world that the player looks for, a person, a pad, a pallet or, with
/// `_building`, a building, a bench or a machine, which the HUD fades over so that it shows through.
class InSight : public ScreenPart {
public:
    InSight() : ScreenPart(ScreenPartKind::InSight) {}
    void Fields(FieldList& field) override;

    bool IsBuilding() const { return _building; }

private:
    bool _building = false;
};

/// Where a mark is drawn now, in pixels from the bottom left; none while it does not show.
std::optional<Rect> DrawnMark(const Transform& mark);
/// The same, given the first graphic on its object, and with what lies under `leftOut` left out of a model.
std::optional<Rect> DrawnMark(const Transform& mark, const Graphic* graphic, const Transform* leftOut);

}  // namespace Norvane::Kestro
