/*
 * Answers, for one placer, which boxes drawn on the screen lie in its way, either as a list or as
 * a yes or no. `AddTo` and `Meets` go through the kinds asked for and read each from the layout,
 * the frame's labels or the placer's own fields; the kinds that belong to signs go through
 * `EachBoxOf`, which decides what of a sign counts. The placer's own sign and count are left out
 * on both paths. The two functions have to cover the same kinds, or a placer would be told it is
 * clear of something it then gathers.
 */
#include "game/contracts/drawn_now.h"

#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "platform/canvas/canvas.h"

namespace Norvane::Kestro {
namespace {

bool AnyMeets(const std::vector<Rect>& others, const Rect& area) {
    return std::ranges::any_of(others, [&](const Rect& other) { return Overlap(area, other); });
}

/// Adds those that meet `within`, or all where none is given.
void Append(std::vector<Rect>& into, std::span<const Rect> more, const Rect* within) {
    if (!within) {
        into.insert(into.end(), more.begin(), more.end());
        return;
    }
    for (const Rect& box : more) {
        if (Overlap(box, *within)) into.push_back(box);
    }
}

// The kinds that need a walk over the signs; a new kind read from a sign has to be added here, or
// neither path will look for it.
constexpr DrawnSet kSignKinds = Drawn::Sign | Drawn::Arrow | Drawn::SignWithArrow | Drawn::GoalSign | Drawn::Picture;

/// Each box of the sign, of those kinds, that counts as it stands now; the picture on its pad only where the sign
/// stands near the player's figure.
template <typename Each>
void EachBoxOf(const IPadSign& sign, DrawnSet kinds, const IScreenLayout& layout, const Camera* camera, Each&& each) {
    const SceneObject& object = sign.SignObject();
    // An inactive sign gives no box of any kind, its picture included.
    if (!object.IsActiveInHierarchy()) return;
    if (kinds.Has(Drawn::Picture) && layout.IsNearTheFigure(sign.Area(false))) {
        if (const auto picture = sign.PictureArea()) each(*picture);
    }
    // Handed out before the alpha is looked at, since the goal's sign counts even when faded.
    if (kinds.Has(Drawn::GoalSign) && sign.Topper()) each(sign.Area(true));
    // Whether it shows is looked up only for the kinds that ask it.
    if (!kinds.Meets(Drawn::SignWithArrow | Drawn::Sign | Drawn::Arrow)) return;
    const auto* group = object.GetComponent<CanvasGroup>();
    // Only a fully faded sign is left out: one at alpha 0.1 still counts, as does one with no
    // group.
    if (group && group->Alpha() <= 0) return;
    if (kinds.Has(Drawn::SignWithArrow)) each(sign.Area(true));
    if (kinds.Has(Drawn::Sign)) each(sign.Area(false));
    // Without a camera the arrows are left out silently, so a placer that asks for them has to
    // give one.
    if (const Transform* topper = sign.Topper(); kinds.Has(Drawn::Arrow) && topper && camera) {
        if (const auto arrow = DrawnModels(*topper, *camera)) each(*arrow);
    }
}

}  // namespace

bool IsCoveredByTheFigure(std::span<const Rect> figures, const Rect& area, bool clearedAtItsSize) {
    return !clearedAtItsSize && std::ranges::any_of(figures, [&](const Rect& figure) { return Overlap(area, figure); });
}

bool IsCoveredByTheFigure(const std::vector<Rect>& figures, const std::vector<Rect>& keptOff, const Rect& area,
                          const Rect& room, float reach, float gap, bool down) {
    // The clearing is looked for only where the figure meets it.
    if (!IsCoveredByTheFigure(figures, area, false)) return false;
    // A move found counts as cleared, so the answer is true only when the figure meets the area
    // and `ClearWay` finds nothing within reach.
    return IsCoveredByTheFigure(figures, area,
                                ClearWay({area, area, {}, keptOff, down}, room, reach, gap, Vec2(0)).has_value());
}

const std::vector<Rect>& DrawnNow::Hud() const {
    return hud ? *hud : HudKeptOff(layout);
}

std::vector<Rect> DrawnNow::CountsStoodOn() const {
    std::vector<Rect> counts;
    // The placer's sign decides first, then its transform; with neither, no count is taken for its
    // own and all are kept.
    const SceneObject* own = self ? &self->SignObject() : but ? &but->GetObject() : nullptr;
    for (const CountStoodOn& count : layout.CountsStoodOn()) {
        if (count.count != own) counts.push_back(count.read);
    }
    return counts;
}

void DrawnNow::AddTo(DrawnSet kinds, std::vector<Rect>& into, const Rect* within) const {
    if (kinds.Has(Drawn::Hud)) Append(into, Hud(), within);
    if (kinds.Has(Drawn::Count)) Append(into, CountsStoodOn(), within);
    if (kinds.Has(Drawn::Figure) && nearTheFigure) Append(into, layout.Figures(), within);
    // The layout does the filtering by `within` itself, so nothing is left to filter here.
    // `GivingMark` only widens this request; without `Mark` it adds nothing.
    if (kinds.Has(Drawn::Mark)) Append(into, layout.Marks(but, kinds.Has(Drawn::GivingMark), within), nullptr);
    if (kinds.Has(Drawn::Label)) Append(into, LabelsThisFrame(), within);
    // Within one call the boxes come in the order of these lines, whatever the order in the set:
    // for `Ground | Picture` the pictures come first. A caller that needs its own order asks one
    // set at a time, as `Gather` does.
    if (kinds.Meets(kSignKinds)) AddSigns(kinds, into, within);
    if (kinds.Has(Drawn::Character)) Append(into, characters, within);
    if (kinds.Has(Drawn::Ground)) Append(into, layout.Ground(), within);
}

bool DrawnNow::Meets(DrawnSet kinds, const Rect& area) const {
    if (kinds.Has(Drawn::Hud) && AnyMeets(Hud(), area)) return true;
    if (kinds.Has(Drawn::Count) && AnyMeets(CountsStoodOn(), area)) return true;
    if (kinds.Has(Drawn::Figure) && nearTheFigure && AnyMeets(layout.Figures(), area)) return true;
    if (kinds.Has(Drawn::Mark) && layout.AnyMarkMeets(area, but, kinds.Has(Drawn::GivingMark))) return true;
    if (kinds.Has(Drawn::Label) && AnyMeets(LabelsThisFrame(), area)) return true;
    if (kinds.Meets(kSignKinds) && AnySignMeets(kinds, area)) return true;
    // Asked before the characters, unlike in `AddTo`; order does not matter for a yes or no.
    if (kinds.Has(Drawn::Ground) && AnyMeets(layout.Ground(), area)) return true;
    return kinds.Has(Drawn::Character) &&
           std::ranges::any_of(characters, [&](const Rect& other) { return Overlap(area, other); });
}

void DrawnNow::AddSigns(DrawnSet kinds, std::vector<Rect>& into, const Rect* within) const {
    const auto add = [&](const Rect& box) {
        if (!within || Overlap(box, *within)) into.push_back(box);
    };
    for (const IPadSign* sign : layout.Signs()) {
        if (sign != self) EachBoxOf(*sign, kinds, layout, camera, add);
    }
}

bool DrawnNow::AnySignMeets(DrawnSet kinds, const Rect& area) const {
    // The signs with the arrows over them, as the marks keep off them, are looked through without a list.
    if (kinds == DrawnSet(Drawn::SignWithArrow) && !self) return layout.AnySignMeets(area);
    bool meets = false;
    for (const IPadSign* sign : layout.Signs()) {
        // Once one is met, the remaining signs are not measured. Within a sign `EachBoxOf` cannot
        // stop early, so the lambda keeps an earlier hit.
        if (sign == self || meets) continue;
        EachBoxOf(*sign, kinds, layout, camera, [&](const Rect& box) { meets = meets || Overlap(area, box); });
    }
    return meets;
}

}  // namespace Norvane::Kestro
