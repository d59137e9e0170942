// Who gives way to whom over the world: for each thing that places itself there, what it keeps off, in the order it
// gathers it. One table, read by the signs, the bubbles, the marks and the words over the stacks alike.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/contracts/world_signs.h"

namespace Norvane::Kestro {

/// What is drawn over the world, as those placed there see it.
enum class Drawn : std::uint8_t {
    /// A part of the HUD, grown by the gap that the placer keeps from it.
    Hud,
    /// The player's figure, head to shoes, and then what it carries, such as its stack; only where the placer stands
    /// near enough to meet them.
    Figure,
    /// The sign of the pad stood on, or of one that the player's figure covers, the count that the player reads while
    /// paying; but the placer's own.
    Count,
    /// A mark that does not give way, such as an arrow over a place, but those under the placer.
    Mark,
    /// A mark that moves off the signs itself, such as "MAX" over a stack; asked only with the marks that do not.
    GivingMark,
    /// What has been placed before it this frame: a sign, a bubble, a word or a mark that gave way.
    Label,
    /// A cost sign that shows, as large as its own paper.
    Sign,
    /// The arrow over a sign that shows, as it is drawn; straight after its sign.
    Arrow,
    /// A cost sign that shows, with the room that what stands on it takes.
    SignWithArrow,
    /// The goal's sign, the one that carries the arrow, with the arrow's room, faded or not; but the placer's own.
    GoalSign,
    /// Another character, customer or worker, as drawn.
    Character,
    /// The picture on a pad near the player's figure, drawn flat on its square, which tells what the pad takes; asked
    /// with the signs.
    Picture,
    /// A ring drawn flat on the ground where the player does something, such as a stall's sell ring or a bench's
    /// upgrade ring: the last that a placer keeps off, and the first it gives up where nothing in its reach clears it.
    Ground,
};
constexpr int kDrawnKinds = 13;

/// Some kinds of what is drawn, taken together in the order they are drawn.
class DrawnSet {
public:
    constexpr DrawnSet() = default;
    constexpr DrawnSet(Drawn kind) : _bits(Bit(kind)) {}  // NOLINT(google-explicit-constructor): a set of one
    constexpr DrawnSet operator|(DrawnSet other) const { return DrawnSet(_bits | other._bits); }
    constexpr bool Has(Drawn kind) const { return (_bits & Bit(kind)) != 0; }
    /// Whether the two share a kind.
    constexpr bool Meets(DrawnSet other) const { return (_bits & other._bits) != 0; }
    constexpr bool operator==(const DrawnSet&) const = default;

private:
    constexpr explicit DrawnSet(std::uint16_t bits) : _bits(bits) {}
    static constexpr std::uint16_t Bit(Drawn kind) { return static_cast<std::uint16_t>(1u << static_cast<int>(kind)); }
    std::uint16_t _bits = 0;
};
constexpr DrawnSet operator|(Drawn a, Drawn b) {
    return DrawnSet(a) | DrawnSet(b);
}

/// What places itself over the world, each frame, keeping off what it gives way to.
enum class Placer : std::uint8_t {
    /// A pad's cost sign.
    Sign,
    /// The goal's sign, with the arrow over it, which keeps a wider gap from the HUD.
    GoalSign,
    /// The sign of the pad stood on, over the pad's front edge.
    Count,
    /// A bubble or a label over a speaker.
    Bubble,
    /// "MAX" and "+N" over a stack; each also keeps off the words of its stack placed before it.
    Words,
    /// A mark that gives way, such as a machine's upgrade button; one that yields, and the disc of the foot arrow,
    /// ask the same.
    Mark,
    /// A mark that does not give way, such as an arrow over a tree: it only rises over the player's figure, and hides
    /// where it would still be drawn over what it never covers.
    FirmMark,
};
constexpr int kPlacers = 7;

/// What one placer gives way to: the kinds, in the order it gathers them; the first `never` of them it never covers,
/// where the rest may be given up.
struct GivesWay {
    static constexpr std::size_t kMost = 7;
    Placer placer{};
    std::array<DrawnSet, kMost> kinds{};
    std::uint8_t count = 0, never = 0;

    constexpr std::span<const DrawnSet> Order() const { return {kinds.data(), count}; }
};

namespace Detail {
template <typename... Kinds>
constexpr GivesWay Row(Placer placer, std::uint8_t never, Kinds... kinds) {
    return {placer, {DrawnSet(kinds)...}, static_cast<std::uint8_t>(sizeof...(Kinds)), never};
}
}  // namespace Detail

/// Who gives way to whom. The signs are placed first and give way to the HUD, the player and the count of the pad stood
/// on, which they never cover: a sign read through a faded button is no sign to read. Where they can, they give way to
/// the marks that do not give way, to what was placed before them and, but the goal's own, to the goal's sign; the
/// count gives way only to the HUD and the player, always, and where it can to the marks, what was placed before it and
/// the rings on the ground; the bubbles and the words keep off everything but the other signs' counts, the signs first,
/// the other characters as well, and the words off the pictures on the pads too; a mark that gives way keeps off the
/// HUD, the player, the marks that do not, what was placed before it and the signs with their arrows; a mark that does
/// not give way never covers the count of the pad stood on, which the player reads there. Last, where they can, the
/// bubbles, the words and the marks that give way keep off the rings on the ground, the bubbles off the pictures on the
/// pads too, so that none is drawn over where the player sells, upgrades or hands in. The words never give up the
/// rings: they reach as far as takes them past a ring, and where that does not clear them, they give way until it does;
/// the words and the bubbles reach as far past another character, whose figure is as large.
constexpr std::array<GivesWay, kPlacers> kGivesWayTo = {
    Detail::Row(Placer::Sign, 3, Drawn::Hud, Drawn::Figure, Drawn::Count, Drawn::Mark, Drawn::Label, Drawn::GoalSign),
    Detail::Row(Placer::GoalSign, 3, Drawn::Hud, Drawn::Figure, Drawn::Count, Drawn::Mark, Drawn::Label),
    Detail::Row(Placer::Count, 2, Drawn::Hud, Drawn::Figure, Drawn::Mark, Drawn::Label, Drawn::Ground),
    Detail::Row(Placer::Bubble, 0, Drawn::Sign | Drawn::Arrow, Drawn::Mark | Drawn::GivingMark, Drawn::Label,
                Drawn::Hud, Drawn::Figure, Drawn::Character, Drawn::Ground | Drawn::Picture),
    Detail::Row(Placer::Words, 0, Drawn::Sign | Drawn::Arrow | Drawn::Picture, Drawn::Mark | Drawn::GivingMark,
                Drawn::Label, Drawn::Hud, Drawn::Figure, Drawn::Character, Drawn::Ground),
    Detail::Row(Placer::Mark, 0, Drawn::Hud, Drawn::Figure, Drawn::Mark, Drawn::Label, Drawn::SignWithArrow,
                Drawn::Ground),
    Detail::Row(Placer::FirmMark, 1, Drawn::Count),
};
static_assert(std::ranges::all_of(kGivesWayTo,
                                  [](const GivesWay& row) {
                                      return &row == &kGivesWayTo[static_cast<std::size_t>(row.placer)];
                                  }),
              "each placer's row stands at its own place");

static_assert(std::ranges::all_of(kGivesWayTo,
                                  [](const GivesWay& row) {
                                      for (std::size_t i = 0; i + 1 < row.count; ++i) {
                                          if (row.kinds[i].Has(Drawn::Ground)) return false;
                                      }
                                      return true;
                                  }),
              "the rings on the ground are kept off last, so that they can be given up alone");

constexpr const GivesWay& GivesWayTo(Placer placer) {
    return kGivesWayTo[static_cast<std::size_t>(placer)];
}

/// Whether the placer keeps off the rings on the ground: the last kinds of its row, which it gives up where nothing in
/// its reach clears it of them too.
constexpr bool GivesUpTheGround(Placer placer) {
    const GivesWay& row = GivesWayTo(placer);
    return row.count > 1 && row.kinds[row.count - 1].Has(Drawn::Ground);
}

/// Whether the placer keeps off that kind at all.
constexpr bool KeepsOff(Placer placer, Drawn kind) {
    for (const DrawnSet set : GivesWayTo(placer).Order()) {
        if (set.Has(kind)) return true;
    }
    return false;
}

/// The order in which the placer asks whether anything is in its way at all: as it gathers, but that what was placed
/// before it, which is at hand, is asked before the marks just ahead of it, which may have to be measured.
constexpr std::array<DrawnSet, GivesWay::kMost> AskingOrder(const GivesWay& row) {
    std::array<DrawnSet, GivesWay::kMost> order = row.kinds;
    for (std::size_t i = 1; i < row.count; ++i) {
        if (order[i] == DrawnSet(Drawn::Label) && order[i - 1].Has(Drawn::Mark)) std::swap(order[i - 1], order[i]);
    }
    return order;
}

namespace Detail {
constexpr std::array<std::array<DrawnSet, GivesWay::kMost>, kPlacers> AskingOrders() {
    std::array<std::array<DrawnSet, GivesWay::kMost>, kPlacers> orders{};
    for (std::size_t i = 0; i < kPlacers; ++i) orders[i] = AskingOrder(kGivesWayTo[i]);
    return orders;
}
/// Worked out once, as the marks ask many times a frame.
constexpr auto kAskingOrders = AskingOrders();
}  // namespace Detail

/// Whether the player's figure, or what it carries (`figures`), is drawn over what is drawn at `area`, where what
/// places it found no short move that clears it at its own size (`clearedAtItsSize` false): what is so covered would
/// only hide, fade or shrink behind the figure, and is shown beside it instead, as a bubble, or over its pad's front
/// edge, as a pad's sign.
bool IsCoveredByTheFigure(std::span<const Rect> figures, const Rect& area, bool clearedAtItsSize);
/// The same, where no move within `reach` (and down as well, with `down`), keeping `gap` from them and inside `room`,
/// clears it of all that it keeps off (`keptOff`, the figures among them).
bool IsCoveredByTheFigure(const std::vector<Rect>& figures, const std::vector<Rect>& keptOff, const Rect& area,
                          const Rect& room, float reach, float gap, bool down = false);

/// Something drawn over the world, and what it is.
struct DrawnBox {
    Rect box;
    Drawn kind;
};

/// What is in a placer's way, as the builder gathers it: every rectangle, and where the rectangles of each kind of
/// its row end.
struct InTheWay {
    std::vector<Rect> all;
    std::array<std::size_t, GivesWay::kMost> ends{};
    bool operator==(const InTheWay&) const = default;
};

/// Plain data to give way to: the boxes, in the order they are drawn. What the builder reads is anything with the same
/// two methods, such as the layout as one placer sees it (`DrawnNow`).
class DrawnBoxes {
public:
    explicit DrawnBoxes(std::span<const DrawnBox> boxes) : _boxes(boxes) {}
    /// Adds the boxes of those kinds, in the order they are drawn; where `within` is given, only those that meet it.
    void AddTo(DrawnSet kinds, std::vector<Rect>& into, const Rect* within = nullptr) const {
        for (const DrawnBox& drawn : _boxes) {
            if (kinds.Has(drawn.kind) && (!within || Overlap(drawn.box, *within))) into.push_back(drawn.box);
        }
    }
    bool Meets(DrawnSet kinds, const Rect& area) const {
        return std::ranges::any_of(
            _boxes, [&](const DrawnBox& drawn) { return kinds.Has(drawn.kind) && Overlap(drawn.box, area); });
    }

private:
    std::span<const DrawnBox> _boxes;
};

/// Gathers what the placer gives way to from `from`: the kinds of its row from `first` to `last`, in the row's order,
/// and of each only what meets `within`, where given: the source leaves out the rest as it adds, so that nothing out
/// of reach is ever copied.
template <typename Source>
InTheWay Gather(Placer placer, const Source& from, std::size_t first = 0, std::size_t last = GivesWay::kMost,
                const Rect* within = nullptr) {
    const GivesWay& row = GivesWayTo(placer);
    InTheWay way;
    for (std::size_t i = first; i < std::min<std::size_t>(last, row.count); ++i) {
        from.AddTo(row.kinds[i], way.all, within);
        way.ends[i] = way.all.size();
    }
    return way;
}

/// What was gathered for the placer, cut where the rings on the ground begin: `before`, all but the rings and what is
/// kept off with them, which is what the placer keeps off where nothing in its reach clears it of those too; and
/// `ground`, those rings. `ground` is empty where the placer keeps off no ring, or none was met.
struct TheGroundCut {
    std::span<const Rect> before, ground;
};
inline TheGroundCut TheGround(Placer placer, const InTheWay& way) {
    const std::span<const Rect> all(way.all);
    const std::size_t before = GivesUpTheGround(placer) ? way.ends[GivesWayTo(placer).count - 2] : all.size();
    return {all.first(before), all.subspan(before)};
}

/// What was gathered for the placer from the first kind of its row that holds `kind` to the end: such as the other
/// characters and the rings after them. None where it keeps off no such kind.
inline std::span<const Rect> FromKind(Placer placer, const InTheWay& way, Drawn kind) {
    const GivesWay& row = GivesWayTo(placer);
    for (std::size_t i = 0; i < row.count; ++i) {
        if (row.kinds[i].Has(kind)) return std::span<const Rect>(way.all).subspan(i == 0 ? 0 : way.ends[i - 1]);
    }
    return {};
}

/// How far a placer reaches to keep off the rings on the ground that `area` meets, or anything else as large, such as
/// another character, where its own `reach` does not do: a ring is larger than most of what is placed over it, which
/// no short move takes off it from over its middle. As far as the least move, up or to a side (or down as well, with
/// `down`), that takes the area `gap` past each ring it meets, and half the lesser of its own width and height beyond,
/// so that what stands just beside the ring does not hold it there; never less than `reach`.
inline float GroundReach(const Rect& area, std::span<const Rect> ground, float reach, float gap, bool down) {
    for (const Rect& ring : ground) {
        if (!Overlap(area, ring)) continue;
        float least = std::min({ring.max.y - area.min.y, area.max.x - ring.min.x, ring.max.x - area.min.x});
        if (down) least = std::min(least, area.max.y - ring.min.y);
        reach = std::max(reach, least + gap + std::min(area.Size().x, area.Size().y) / 2);
    }
    return reach;
}

/// Whether anything that the placer gives way to, of the kinds of its row from `first` on, meets the area: asked in
/// `AskingOrder`, until one does.
template <typename Source>
bool MeetsAny(Placer placer, const Source& from, const Rect& area, std::size_t first = 0) {
    const GivesWay& row = GivesWayTo(placer);
    const auto& order = Detail::kAskingOrders[static_cast<std::size_t>(placer)];
    for (std::size_t i = first; i < row.count; ++i) {
        if (from.Meets(order[i], area)) return true;
    }
    return false;
}

}  // namespace Norvane::Kestro
